#pragma once

#include "gameplay/Enemy.h"
#include "gameplay/Item.h"
#include "gameplay/PooledHandle.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <array>
#include <vector>

namespace platform
{
class GameObject;
} // namespace platform

namespace game
{

// One horizontal row of the play field, pooled and laid out by a RowCluster. It carries four
// item spawn points, local to the row, and keeps the items it spawned until it is cleared.
class Row final : public platform::Component
{
public:
    enum class RowType
    {
        ZeroEnemies = 0,
        OneEnemy = 1,
    };

    static constexpr int SpawnPointCount = 4;
    // Never more items than this on the whole field: the newest replaces the oldest.
    static constexpr int MaxItemsOnField = 3;
    // Relative weights of a blue, a yellow and a green point.
    static constexpr std::array<float, 3> ItemTypeWeights{0.85f, 0.15f, 0.0f};

    Row();

    // Nothing to prepare: every row of a cluster is alike.
    void Setup(RowType rowType, platform::Vector3 spawnPosition, bool spawnCoin);
    // A blue, a yellow or a green point, drawn with ItemTypeWeights.
    Item::ItemType ItemTypeAI() const;
    // Spawns a point at spawn point tile (0..3); other values are refused.
    void SpawnItem(int tile);
    // Takes an item from its pool onto this row at a point local to the row. A fourth item on
    // the field displaces the oldest, which goes back to its pool.
    void SpawnItem(Item::ItemType itemType, platform::Vector3 spawnPosition);
    // Takes an enemy from its pool onto this row at a world position. Nothing in the game calls it.
    void SpawnEnemy(Enemy::EnemyType enemyType, platform::Vector3 spawnPosition);
    void ClearLists();
    // Every item this row spawned goes back to the Item pool, shown or not, except one that the
    // pool has since handed out to another row.
    void ClearItemList();
    void ClearCoinList() {}
    void ClearEnemyList() {}

    const std::vector<platform::Vector3>& PointItemSpawnVectorList() const
    {
        return _pointItemSpawnVectorList;
    }
    // The items this row spawned, oldest first; one collected or displaced stays on the list
    // until the row spawns again or is cleared.
    std::vector<platform::GameObject*> ItemObjectList() const { return ObjectsOf(_itemObjectList); }

private:
    RowType _rowType = RowType::ZeroEnemies;
    std::vector<platform::Vector3> _pointItemSpawnVectorList;
    std::vector<PooledHandle> _itemObjectList; // the loans taken: a displaced item's goes stale
    std::vector<platform::GameObject*> _coinObjectList;
    std::vector<platform::GameObject*> _enemyObjectList;
    std::vector<platform::GameObject*> _tileObjectList;
};

} // namespace game
