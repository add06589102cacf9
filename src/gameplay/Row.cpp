#include "gameplay/Row.h"

#include "diagnostics/Debug.h"
#include "gameplay/PoolController.h"
#include "gameplay/WorldController.h"
#include "util/RandomExtension.h"

#include <algorithm>
#include <string>

namespace game
{

Row::Row()
    : _pointItemSpawnVectorList{
          {-0.1f, 0.02f, 0.0f}, {-0.03f, 0.02f, 0.0f}, {0.045f, 0.02f, 0.0f}, {0.11f, 0.02f, 0.0f}}
{
}

void Row::Setup(RowType /*rowType*/, platform::Vector3 /*spawnPosition*/, bool /*spawnCoin*/)
{
}

Item::ItemType Row::ItemTypeAI() const
{
    return static_cast<Item::ItemType>(RandomExtension::FitnessProportionateSelection(ItemTypeWeights));
}

void Row::SpawnItem(int tile)
{
    if (tile < 0 || tile >= static_cast<int>(_pointItemSpawnVectorList.size()))
    {
        Debug::LogWarning("Row: spawn point " + std::to_string(tile) + " is out of range (" +
                          std::to_string(_pointItemSpawnVectorList.size()) + " points)");
        return;
    }
    Item::ItemType itemType = Item::ItemType::BluePoint;
    switch (ItemTypeAI())
    {
    case Item::ItemType::BluePoint:
        itemType = Item::ItemType::BluePoint;
        break;
    // A green point is never drawn; were it drawn, it would come as a yellow one.
    case Item::ItemType::YellowPoint:
    case Item::ItemType::GreenPoint:
        itemType = Item::ItemType::YellowPoint;
        break;
    default:
        return;
    }
    SpawnItem(itemType, _pointItemSpawnVectorList[static_cast<size_t>(tile)]);
}

void Row::SpawnItem(Item::ItemType itemType, platform::Vector3 spawnPosition)
{
    PoolController* pools = PoolController::Instance();
    WorldController* world = WorldController::Instance();
    if (pools == nullptr || world == nullptr)
    {
        Debug::LogWarning("Row: no pool or world controller in the scene; no item spawned");
        return;
    }
    // Loans that went stale (collected or displaced items, back in the pool) are dropped here,
    // so a long game keeps the list as short as what the row shows.
    _itemObjectList.erase(std::remove_if(_itemObjectList.begin(), _itemObjectList.end(),
                                         [pools](const PooledHandle& handle)
                                         { return !pools->IsCurrent(handle); }),
                          _itemObjectList.end());
    platform::GameObject* object = pools->GetPooledObject(PoolType::Item);
    if (object == nullptr)
        return;
    Item* item = object->GetComponent<Item>();
    if (item == nullptr)
    {
        // Still free under its container: nothing to give back.
        Debug::LogWarning("Row: the object from pool Item carries no Item; no item spawned");
        return;
    }
    object->Transform().SetParent(&Transform());
    _itemObjectList.push_back(pools->HandleOf(object));
    world->ItemObjectList.push_back(object);
    item->Setup(itemType, spawnPosition);
    object->SetActive(true);

    if (static_cast<int>(world->ItemObjectList.size()) > MaxItemsOnField)
    {
        // Destroy takes the oldest out of the field's list and parks it before it is pooled, so no
        // trigger still pending this frame can touch it once it is handed out again.
        platform::GameObject* oldest = world->ItemObjectList.front();
        if (Item* oldestItem = oldest->GetComponent<Item>();
            oldestItem != nullptr && oldest->ActiveInHierarchy())
            oldestItem->Destroy();
        else
        {
            world->ItemObjectList.erase(world->ItemObjectList.begin());
            pools->ReturnPooledObject(PoolType::Item, oldest);
        }
    }
}

void Row::SpawnEnemy(Enemy::EnemyType enemyType, platform::Vector3 spawnPosition)
{
    PoolController* pools = PoolController::Instance();
    if (pools == nullptr)
    {
        Debug::LogWarning("Row: no pool controller in the scene; no enemy spawned");
        return;
    }
    platform::GameObject* object = pools->GetPooledObject(PoolType::Enemy);
    if (object == nullptr)
        return;
    object->Transform().SetParent(&Transform());
    if (Enemy* enemy = object->GetComponent<Enemy>())
        enemy->Setup(enemyType, spawnPosition);
    object->SetActive(true);
}

void Row::ClearLists()
{
    ClearItemList();
    ClearCoinList();
    ClearEnemyList();
}

void Row::ClearItemList()
{
    PoolController* pools = PoolController::Instance();
    while (!_itemObjectList.empty())
    {
        const PooledHandle item = _itemObjectList.back();
        _itemObjectList.pop_back();
        // A displaced item stays on this list after the pool has it back, and the pool may since
        // have handed it to another row: its handle is stale then, and that row's live item is
        // not this row's to take away.
        if (pools != nullptr && pools->IsCurrent(item))
            pools->ReturnPooledObject(PoolType::Item, item);
    }
}

} // namespace game
