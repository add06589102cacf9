#pragma once

#include "ui/WaypointAnimator.h"

namespace game
{

// A leg of the world position walk; the marker's local position is used as a world position.
using TransformWorldPositionAnimatorData = WaypointData;

// Walks a scene object's world position along markers, looped.
class TransformWorldPositionAnimator final : public WaypointAnimator
{
protected:
    bool Capture() override { return true; }
    bool MarkerPosition(const platform::GameObject& marker, platform::Vector3& position) const override;
    platform::Tween MoveTo(platform::Vector3 position, float seconds) override;
};

} // namespace game
