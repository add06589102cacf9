#include "missions/MissionState.h"

#include "missions/MissionController.h"
#include "missions/MissionRowState.h"
#include "progression/SaveGameController.h"

#include <nlohmann/json.hpp>

namespace game
{

nlohmann::ordered_json MissionStateJson()
{
    const MissionController* missions = MissionController::Instance();
    const SaveGameController* save = SaveGameController::Instance();
    if (missions == nullptr || save == nullptr)
        return nullptr;
    const SaveGameData& record = save->SaveGameData();
    nlohmann::ordered_json state;
    const MissionType current = missions->CurrentMissionType();
    state["current"] = MissionTypeName(current);
    state["lastMission"] = MissionTypeName(missions->LastMissionType());
    const std::optional<MissionType> completed = missions->MissionCompletedDuringGameplay();
    state["completedDuringGameplay"] =
        completed ? nlohmann::ordered_json(MissionTypeName(*completed)) : nlohmann::ordered_json(nullptr);
    state["counters"] = record.MissionCounterArray;
    nlohmann::ordered_json claimable = nlohmann::ordered_json::array();
    for (int index = 0; index < MissionTypeCount; ++index)
    {
        const MissionType missionType = static_cast<MissionType>(index);
        const std::optional<MissionData> data = missions->MissionDataOf(missionType);
        const MissionRowState row =
            MissionRowStateOf(index, static_cast<int>(current), missions->LastMissionType(),
                              data ? &*data : nullptr, data ? data->CurrentCounter : 0,
                              record.MissionClaimedCounterArray[static_cast<size_t>(index)] != 0);
        if (row == MissionRowState::Claimable)
            claimable.push_back(MissionTypeName(missionType));
    }
    state["claimable"] = claimable;
    return state;
}

} // namespace game
