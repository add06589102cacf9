#include "gameplay/PoolType.h"

#include <array>

namespace game
{
namespace
{
constexpr std::array<std::string_view, PoolTypeCount> Names = {
    "Text",
    "Coin",
    "RowCluster",
    "Row",
    "Item",
    "Enemy",
    "DeathRay",
    "Monster",
    "Monster2",
    "Spike",
    "FloatingTextScore",
    "FloatingTextCoin",
    "FloatingTextHealth",
};
} // namespace

std::string_view PoolTypeName(PoolType poolType)
{
    const int index = static_cast<int>(poolType);
    if (index < 0 || index >= PoolTypeCount)
        return {};
    return Names[static_cast<size_t>(index)];
}

std::optional<PoolType> ParsePoolType(std::string_view name)
{
    for (int i = 0; i < PoolTypeCount; ++i)
    {
        if (Names[static_cast<size_t>(i)] == name)
            return static_cast<PoolType>(i);
    }
    return std::nullopt;
}

} // namespace game
