#pragma once

#include "platform/core/Math.h"
#include "ui/TweenAnimator.h"

namespace platform
{
class RectTransform;
} // namespace platform

namespace game
{

// Changes a UI rectangle's size delta to the animation size and back once a cycle.
class UIRectTransformSizeDeltaAnimator final : public TimedTweenAnimator
{
public:
    platform::Vector2 AnimationSizeDelta() const { return _animationSizeDelta; }
    void SetAnimationSizeDelta(platform::Vector2 sizeDelta) { _animationSizeDelta = sizeDelta; }
    platform::Vector2 SourceSizeDelta() const { return _sourceSizeDelta; }

    float CycleWaitSeconds() const override { return 2.0f * Duration() + NextAnimationDelay(); }

protected:
    bool Capture() override;
    void AppendCycle(platform::Sequence& sequence) override;
    void AppendRestore(platform::Sequence& sequence) override;

private:
    platform::Tween SizeDeltaTo(platform::Vector2 end, float seconds);

    platform::RectTransform* _rectTransform = nullptr;
    platform::Vector2 _sourceSizeDelta{};
    platform::Vector2 _animationSizeDelta{};
};

} // namespace game
