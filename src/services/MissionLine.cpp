#include "services/MissionLine.h"

#include "progression/MissionAsset.h"
#include "progression/SaveGameData.h"

#include <algorithm>

namespace game
{

MissionLine MissionLineOf(const SaveGameData& record, const MissionAsset& missions,
                          std::optional<MissionType> completedDuringGameplay)
{
    MissionLine line;
    if (completedDuringGameplay)
    {
        const auto completed = missions.MissionDictionary.find(*completedDuringGameplay);
        if (completed != missions.MissionDictionary.end())
        {
            line.State = MissionLine::LineState::CompletedDuringGameplay;
            line.Content = completed->second.Content;
            return line;
        }
    }
    const int current = record.CurrentMissionType;
    if (current > static_cast<int>(missions.Settings.LastMissionType))
    {
        line.State = MissionLine::LineState::AllComplete;
        return line;
    }
    const auto entry = missions.MissionDictionary.find(static_cast<MissionType>(current));
    if (current < 0 || current >= SaveGameData::MissionCount || entry == missions.MissionDictionary.end())
        return line;
    const MissionData& data = entry->second;
    const int32_t counter = std::max(record.MissionCounterArray[static_cast<size_t>(current)], 0);
    if (counter >= data.MaxCounter)
    {
        line.State = MissionLine::LineState::AllComplete;
        return line;
    }
    line.State = MissionLine::LineState::Counting;
    line.Content = data.Content;
    line.CurrentCounter = counter;
    line.MaxCounter = data.MaxCounter;
    return line;
}

} // namespace game
