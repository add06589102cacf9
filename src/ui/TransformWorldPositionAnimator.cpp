#include "ui/TransformWorldPositionAnimator.h"

#include "platform/tween/TweenManager.h"

namespace game
{

bool TransformWorldPositionAnimator::MarkerPosition(const platform::GameObject& marker,
                                                    platform::Vector3& position) const
{
    position = marker.Transform().LocalPosition();
    return true;
}

platform::Tween TransformWorldPositionAnimator::MoveTo(platform::Vector3 position, float seconds)
{
    return Tweens().Move(*this, Transform(), position, seconds);
}

} // namespace game
