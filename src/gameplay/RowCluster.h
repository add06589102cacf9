#pragma once

#include "gameplay/Row.h"
#include "gameplay/WorldController.h"
#include "platform/core/Component.h"

#include <vector>

namespace game
{

// A block of rows taken from the Row pool; the world controller spawns one per game and
// retires the oldest when too many are live. Pooled itself.
class RowCluster final : public platform::Component
{
public:
    static constexpr int AllPointsRowCount = 9;
    static constexpr float AllPointsBottomRowY = -3.5f;

    // AllPoints lays out nine rows one unit apart from local y -3.5 up; other kinds lay out none.
    void Setup(WorldController::RowClusterType rowClusterType);
    // spawnPosition is local to the cluster.
    void SpawnRow(Row::RowType rowType, platform::Vector3 spawnPosition, bool spawnCoin);
    // Empties each row, newest first, parks it and hands it back to the Row pool.
    void Clear();

    // The live rows in spawn order.
    const std::vector<platform::GameObject*>& RowObjectList() const { return _rowObjectList; }

private:
    WorldController::RowClusterType _rowClusterType = WorldController::RowClusterType::AllPoints;
    std::vector<platform::GameObject*> _rowObjectList;
};

} // namespace game
