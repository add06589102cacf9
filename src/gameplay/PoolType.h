#pragma once

#include <optional>
#include <string_view>

namespace game
{

// The kinds of object the pool controller keeps ready. The values are stored in the pool table
// and used as indexes, so they are written out. Reached as PoolController::PoolType as well.
enum class PoolType
{
    Text = 0,                // pop-up UI texts that animate and return themselves
    Coin = 1,                // reward coins of the mission screen
    RowCluster = 2,          // row clusters
    Row = 3,                 // rows
    Item = 4,                // items on the rows
    Enemy = 5,               // patrolling enemies
    DeathRay = 6,            // death rays
    Monster = 7,             // monsters of kind Medium or Hard
    Monster2 = 8,            // monsters of kind Easy
    Spike = 9,               // spike traps
    FloatingTextScore = 10,  // floating score texts
    FloatingTextCoin = 11,   // floating coin texts
    FloatingTextHealth = 12, // floating health texts; nothing takes from this pool
};

constexpr int PoolTypeCount = 13;

// The member name, e.g. "DeathRay"; "" for a value outside the enumeration.
std::string_view PoolTypeName(PoolType poolType);
// The member of that exact name, or nothing.
std::optional<PoolType> ParsePoolType(std::string_view name);

} // namespace game
