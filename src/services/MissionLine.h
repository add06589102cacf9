#pragma once

#include "progression/MissionType.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game
{

class SaveGameData;
struct MissionAsset;

// What the HUD's mission line shows, as the missions stand now.
struct MissionLine
{
    enum class LineState
    {
        NoMission = 0,               // no catalogue or no entry for the current mission: an empty line
        Counting = 1,                // the current mission, its counter and its target
        CompletedDuringGameplay = 2, // the mission completed in this game; no counter
        AllComplete = 3,             // nothing is left to count
    };

    LineState State = LineState::NoMission;
    std::string Content;        // Counting and CompletedDuringGameplay
    int32_t CurrentCounter = 0; // Counting: 0..MaxCounter
    int32_t MaxCounter = 0;     // Counting
};

// The line from the save record's progress and the catalogue. completedDuringGameplay names the
// mission completed in this game (the missions remember it): its text is shown, whichever
// mission is current after it, also when it was the last one and the chain did not advance.
// All missions are done when the current one is above the last mission in play, or its counter
// has reached its target. Counters below 0 are shown as 0.
MissionLine MissionLineOf(const SaveGameData& record, const MissionAsset& missions,
                          std::optional<MissionType> completedDuringGameplay);

} // namespace game
