#pragma once

#include "platform/core/Math.h"
#include "ui/TweenAnimator.h"

namespace game
{

// Two pulses of a UI rectangle's local scale per cycle, a small one then a bigger one. The ease
// shapes the whole four-step timeline; the steps themselves keep the default curve.
class UIRectTransformDoubleScaleAnimator final : public TimedTweenAnimator
{
public:
    UIRectTransformDoubleScaleAnimator() : TimedTweenAnimator(0.8f) {}

    platform::Vector3 AnimationFirstScale() const { return _animationFirstScale; }
    void SetAnimationFirstScale(platform::Vector3 scale) { _animationFirstScale = scale; }
    platform::Vector3 AnimationSecondScale() const { return _animationSecondScale; }
    void SetAnimationSecondScale(platform::Vector3 scale) { _animationSecondScale = scale; }
    float FirstScaleDuration() const { return _firstScaleDurationSeconds; }
    // Negative values are taken as 0.
    void SetFirstScaleDuration(float seconds);
    float SecondScaleDuration() const { return _secondScaleDurationSeconds; }
    void SetSecondScaleDuration(float seconds);
    platform::Vector3 SourceScale() const { return _sourceScale; }

    float CycleWaitSeconds() const override
    {
        return 2.0f * _firstScaleDurationSeconds + 2.0f * _secondScaleDurationSeconds + 0.05f +
               NextAnimationDelay();
    }

protected:
    bool Capture() override;
    void AppendCycle(platform::Sequence& sequence) override;
    void AppendRestore(platform::Sequence& sequence) override;
    void ShapeCycle(platform::Sequence& sequence) override;

private:
    platform::Vector3 _sourceScale{1.0f, 1.0f, 1.0f};
    platform::Vector3 _animationFirstScale{1.04f, 1.04f, 1.04f};
    platform::Vector3 _animationSecondScale{1.08f, 1.08f, 1.08f};
    float _firstScaleDurationSeconds = 0.2f;
    float _secondScaleDurationSeconds = 0.2f;
};

} // namespace game
