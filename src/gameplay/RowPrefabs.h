#pragma once

#include "platform/core/Math.h"

namespace game
{

// The prefab names of the row cluster and the row, as the pool table refers to them.
inline constexpr const char* RowClusterPrefabName = "RowCluster";
inline constexpr const char* RowPrefabName = "Row";
// A row spans the field: its spawn points, a fraction of a unit apart locally, land about one
// unit apart on screen, and an item's local scale comes out near one unit.
inline constexpr platform::Vector3 RowScale{10.0f, 2.5f, 1.0f};

// Registers the two prefabs in the prefab registry; names already registered are left alone.
// The scene calls it before the pool controller wakes.
void RegisterRowPrefabs();

} // namespace game
