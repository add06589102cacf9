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
    : _pointItemSpawnVectorList{{-0.1f, 0.02f, 0.0f}, {-0.03f, 0.02f, 0.0f}, {0.045f, 0.02f, 0.0f}, {0.11f, 0.02f, 0.0f}}
{
}

void Row::Setup(RowType /*rowType*/, platform::Vector3 /*spawnPosition*/, bool /*spawnCoin*/) {}

int Row::ItemTypeAI() const { return RandomExtension::FitnessProportionateSelection(ItemTypeWeights); }

void Row::SpawnItem(int tile)
{
    if (tile < 0 || tile >= static_cast<int>(_pointItemSpawnVectorList.size()))
    {
        Debug::LogWarning("Row: spawn point " + std::to_string(tile) + " is out of range (" +
                          std::to_string(_pointItemSpawnVectorList.size()) + " points)");
        return;
    }
    // A green point is never drawn; it would show as a yellow one.
    const int itemType = ItemTypeAI();
    if (itemType < 0 || itemType > 2)
        return;
    SpawnItem(itemType == 0 ? 0 : 1, _pointItemSpawnVectorList[static_cast<size_t>(tile)]);
}

void Row::SpawnItem(int /*itemType*/, platform::Vector3 spawnPosition)
{
    PoolController* pools = PoolController::Instance();
    WorldController* world = WorldController::Instance();
    if (pools == nullptr || world == nullptr)
    {
        Debug::LogWarning("Row: no pool or world controller in the scene; no item spawned");
        return;
    }
    platform::GameObject* item = pools->GetPooledObject(PoolType::Item);
    if (item == nullptr)
        return;
    item->Transform().SetParent(&Transform());
    _itemObjectList.push_back(item);
    world->ItemObjectList.push_back(item);
    item->Transform().SetLocalPosition(spawnPosition);
    item->SetActive(true);

    if (static_cast<int>(world->ItemObjectList.size()) > MaxItemsOnField)
    {
        // The oldest item leaves the field list before it is parked, so it is never counted twice.
        platform::GameObject* oldest = world->ItemObjectList.front();
        world->ItemObjectList.erase(world->ItemObjectList.begin());
        oldest->Transform().SetPosition(WorldController::ParkingPosition);
        pools->ReturnPooledObject(PoolType::Item, oldest);
    }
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
        platform::GameObject* item = _itemObjectList.back();
        _itemObjectList.pop_back();
        if (pools != nullptr)
            pools->ReturnPooledObject(PoolType::Item, item);
    }
}

} // namespace game
