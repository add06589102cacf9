#pragma once

#include "platform/core/Math.h"
#include "ui/TweenAnimator.h"

namespace game
{

// Grows the local scale of its own object to the animation scale in x and y (z kept) and back
// once a cycle. The transform and UI rectangle members share it.
class LocalScaleAnimator : public TimedTweenAnimator
{
public:
    platform::Vector2 AnimationScale() const { return _animationScale; }
    void SetAnimationScale(platform::Vector2 scale) { _animationScale = scale; }
    platform::Vector3 SourceScale() const { return _sourceScale; }

    float CycleWaitSeconds() const override { return 2.0f * Duration() + NextAnimationDelay(); }

protected:
    explicit LocalScaleAnimator(bool needsRectTransform) : _needsRectTransform(needsRectTransform) {}

    bool Capture() override;
    void AppendCycle(platform::Sequence& sequence) override;
    void AppendRestore(platform::Sequence& sequence) override;

private:
    bool _needsRectTransform;
    platform::Vector3 _sourceScale{1.0f, 1.0f, 1.0f};
    platform::Vector2 _animationScale{1.04f, 1.04f};
};

} // namespace game
