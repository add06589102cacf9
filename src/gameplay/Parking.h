#pragma once

#include "platform/core/Math.h"

namespace game
{

// Where objects leaving the field wait before they go back to their pools: far from every
// trigger, so nothing still pending in this physics step can touch them.
constexpr platform::Vector3 ParkingPosition{1000.0f, 1000.0f, 0.0f};
// Where a dying monster shrinks away, apart from the objects parked above.
constexpr platform::Vector3 MonsterDyingPosition{2000.0f, 2000.0f, 0.0f};

} // namespace game
