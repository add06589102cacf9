#include "services/MissionLine.h"

#include "progression/MissionAsset.h"
#include "progression/SaveGameData.h"

#include <gtest/gtest.h>

namespace
{
using game::MissionLine;
using game::MissionType;
using State = MissionLine::LineState;

game::MissionAsset Chain(int missions, MissionType last)
{
    game::MissionAsset asset;
    for (int i = 0; i < missions; ++i)
    {
        game::MissionData data;
        data.MaxCounter = 10 * (i + 1);
        data.Content = "Mission " + std::to_string(i + 1);
        asset.MissionDictionary[static_cast<MissionType>(i)] = data;
    }
    asset.Settings.LastMissionType = last;
    return asset;
}

TEST(MissionLine, NamesTheMissionCompletedInThisGameAndOtherwiseTheSavedProgress)
{
    struct Case
    {
        const char* what;
        game::MissionAsset missions;
        int32_t current;
        int32_t counter;
        std::optional<MissionType> completed;
        State state;
        const char* content;
        int32_t shownCounter;
        int32_t max;
    };
    const Case cases[] = {
        {"counting", Chain(3, MissionType::Mission3), 1, 7, std::nullopt, State::Counting, "Mission 2", 7,
         20},
        {"a negative counter shows 0", Chain(3, MissionType::Mission3), 0, -3, std::nullopt, State::Counting,
         "Mission 1", 0, 10},
        // Completing advanced the chain: the line names the completed mission, not the current one.
        {"completed, chain advanced", Chain(3, MissionType::Mission3), 2, 0, MissionType::Mission2,
         State::CompletedDuringGameplay, "Mission 2", 0, 0},
        // The last mission does not advance: "the one below the current" would be Mission 2.
        {"the last mission completed", Chain(3, MissionType::Mission3), 2, 30, MissionType::Mission3,
         State::CompletedDuringGameplay, "Mission 3", 0, 0},
        // One mission: "the one below the current" would be index -1.
        {"a one-mission chain completed", Chain(1, MissionType::Mission1), 0, 10, MissionType::Mission1,
         State::CompletedDuringGameplay, "Mission 1", 0, 0},
        {"all done: the last at its target", Chain(3, MissionType::Mission3), 2, 30, std::nullopt,
         State::AllComplete, "", 0, 0},
        {"all done: a counter past its target", Chain(3, MissionType::Mission3), 2, 99, std::nullopt,
         State::AllComplete, "", 0, 0},
        {"all done: beyond the last in play", Chain(3, MissionType::Mission2), 2, 0, std::nullopt,
         State::AllComplete, "", 0, 0},
        {"no entry for the current mission", Chain(3, MissionType::Mission50), 5, 0, std::nullopt,
         State::NoMission, "", 0, 0},
        {"a completed mission without an entry", Chain(3, MissionType::Mission3), 0, 4, MissionType::Mission9,
         State::Counting, "Mission 1", 4, 10},
        {"an empty catalogue", game::MissionAsset{}, 0, 0, std::nullopt, State::NoMission, "", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        game::SaveGameData record;
        record.CurrentMissionType = c.current;
        record.MissionCounterArray[static_cast<size_t>(c.current)] = c.counter;
        const MissionLine line = game::MissionLineOf(record, c.missions, c.completed);
        EXPECT_EQ(line.State, c.state);
        EXPECT_EQ(line.Content, c.content);
        EXPECT_EQ(line.CurrentCounter, c.shownCounter);
        EXPECT_EQ(line.MaxCounter, c.max);
    }
}

TEST(MissionLine, ACurrentMissionOutsideTheSavedRangeShowsNothingBelowAndAllDoneAbove)
{
    game::SaveGameData record;
    record.CurrentMissionType = -1;
    EXPECT_EQ(game::MissionLineOf(record, Chain(3, MissionType::Mission3), std::nullopt).State,
              State::NoMission);
    // Above every mission, the last one in play included.
    record.CurrentMissionType = 50;
    EXPECT_EQ(game::MissionLineOf(record, Chain(3, MissionType::Mission50), std::nullopt).State,
              State::AllComplete);
}

} // namespace
