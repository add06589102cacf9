#pragma once

#include "progression/MissionType.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace game
{

// What claiming a mission gives.
enum class MissionRewardType
{
    Coin = 0,   // RewardAmount coins
    Custom = 1, // no built-in reward
};

// One mission of the catalogue.
struct MissionData
{
    int32_t CurrentCounter = 0; // run-time copy of the saved counter; 0 in the catalogue
    int32_t MaxCounter = 0;     // the target
    std::string Content;        // the description on the HUD and the mission screen
    MissionRewardType RewardType = MissionRewardType::Coin;
    int32_t RewardAmount = 0; // coins
};

// How the mission controller runs the chain over the catalogue.
struct MissionSettings
{
    // Missions above it never count.
    MissionType LastMissionType = MissionType::Mission1;
    // Missions whose counter starts again from 0 at the start of every game while current.
    std::vector<MissionType> ResetMissionGroupOnGameplayList;
    // Missions whose counter is the score of the game in progress.
    std::vector<MissionType> ScoreMissionTypeGroupList;
};

// The mission catalogue: a mission exists when its key is present. Shipped with the chain's
// settings, which are data of the same kind. Read-only at run time.
struct MissionAsset
{
    std::map<MissionType, MissionData> MissionDictionary;
    MissionSettings Settings;
};

} // namespace game
