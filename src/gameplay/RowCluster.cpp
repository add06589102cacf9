#include "gameplay/RowCluster.h"

#include "diagnostics/Debug.h"
#include "gameplay/PoolController.h"

namespace game
{

void RowCluster::Setup(WorldController::RowClusterType rowClusterType)
{
    if (rowClusterType != WorldController::RowClusterType::AllPoints)
        return;
    Debug::Log("Spawn All Points");
    for (int i = 0; i < AllPointsRowCount; ++i)
    {
        const float y = AllPointsBottomRowY + static_cast<float>(i);
        SpawnRow(Row::RowType::ZeroEnemies, {0.0f, y, 0.0f}, false);
    }
}

void RowCluster::SpawnRow(Row::RowType rowType, platform::Vector3 spawnPosition, bool spawnCoin)
{
    PoolController* pools = PoolController::Instance();
    if (pools == nullptr)
    {
        Debug::LogWarning("RowCluster: no pool controller in the scene; no row spawned");
        return;
    }
    platform::GameObject* rowObject = pools->GetPooledObject(PoolType::Row);
    if (rowObject == nullptr)
        return;
    rowObject->Transform().SetParent(&Transform());
    _rowObjectList.push_back(rowObject);
    rowObject->Transform().SetLocalPosition(spawnPosition);
    if (Row* row = rowObject->GetComponent<Row>())
        row->Setup(rowType, spawnPosition, spawnCoin);
    rowObject->SetActive(true);
}

void RowCluster::Clear()
{
    PoolController* pools = PoolController::Instance();
    while (!_rowObjectList.empty())
    {
        platform::GameObject* rowObject = _rowObjectList.back();
        if (Row* row = rowObject->GetComponent<Row>())
            row->ClearLists();
        rowObject->Transform().SetPosition(WorldController::ParkingPosition);
        _rowObjectList.pop_back();
        if (pools != nullptr)
            pools->ReturnPooledObject(PoolType::Row, rowObject);
    }
}

} // namespace game
