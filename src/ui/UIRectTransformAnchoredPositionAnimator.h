#pragma once

#include "ui/WaypointAnimator.h"

namespace platform
{
class RectTransform;
} // namespace platform

namespace game
{

// A leg of the anchored position walk; the marker is a UI object whose anchored position is used.
using UIRectTransformAnchoredPositionAnimatorData = WaypointData;

// Walks a UI rectangle's anchored position along marker rectangles, looped; needs a
// RectTransform on its object.
class UIRectTransformAnchoredPositionAnimator final : public WaypointAnimator
{
protected:
    bool Capture() override;
    bool MarkerPosition(const platform::GameObject& marker, platform::Vector3& position) const override;
    platform::Tween MoveTo(platform::Vector3 position, float seconds) override;

private:
    platform::RectTransform* _rectTransform = nullptr;
};

} // namespace game
