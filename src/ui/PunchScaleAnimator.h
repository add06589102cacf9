#pragma once

#include "platform/core/Math.h"
#include "ui/TweenAnimator.h"

namespace game
{

// Punches the local scale of its own object once a cycle: an oscillation about the captured
// scale that ends exactly on it. The transform and UI rectangle members share it.
class PunchScaleAnimator : public TimedTweenAnimator
{
public:
    platform::Vector3 AnimationPunchScale() const { return _animationPunchScale; }
    void SetAnimationPunchScale(platform::Vector3 punch) { _animationPunchScale = punch; }
    int AnimationVibrato() const { return _animationVibrato; }
    void SetAnimationVibrato(int vibrato) { _animationVibrato = vibrato; }
    float AnimationElasticity() const { return _animationElasticity; }
    void SetAnimationElasticity(float elasticity) { _animationElasticity = elasticity; }
    platform::Vector3 SourceScale() const { return _sourceScale; }

    // The punch, a short settling gap of 0.05 s, then the rest.
    float CycleWaitSeconds() const override { return Duration() + 0.05f + NextAnimationDelay(); }

protected:
    explicit PunchScaleAnimator(bool needsRectTransform) : _needsRectTransform(needsRectTransform) {}

    bool Capture() override;
    void AppendCycle(platform::Sequence& sequence) override;
    void AppendRestore(platform::Sequence& sequence) override;

private:
    bool _needsRectTransform;
    platform::Vector3 _sourceScale{1.0f, 1.0f, 1.0f};
    platform::Vector3 _animationPunchScale{0.05f, 0.05f, 0.05f};
    int _animationVibrato = 8;
    float _animationElasticity = 1.0f;
};

} // namespace game
