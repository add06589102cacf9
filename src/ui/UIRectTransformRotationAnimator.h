#pragma once

#include "platform/core/Math.h"
#include "ui/TweenAnimator.h"

namespace game
{

// Tilts a UI rectangle's world rotation to the animation angles and back, the shortest way.
class UIRectTransformRotationAnimator final : public TimedTweenAnimator
{
public:
    // Euler angles in degrees.
    platform::Vector3 AnimationRotation() const { return _animationRotation; }
    void SetAnimationRotation(platform::Vector3 degrees) { _animationRotation = degrees; }
    platform::Vector3 SourceRotation() const { return _sourceRotation; }

    float CycleWaitSeconds() const override { return 2.0f * Duration() + NextAnimationDelay(); }

protected:
    bool Capture() override;
    void AppendCycle(platform::Sequence& sequence) override;
    void AppendRestore(platform::Sequence& sequence) override;

private:
    platform::Vector3 _sourceRotation{}; // world Euler angles at creation
    platform::Vector3 _animationRotation{0.0f, 0.0f, 35.0f};
};

} // namespace game
