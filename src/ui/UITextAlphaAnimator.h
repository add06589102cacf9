#pragma once

#include "ui/TweenAnimator.h"

namespace platform
{
class Text;
} // namespace platform

namespace game
{

// Fades the alpha of the UI text on its object to the animation alpha and back once a cycle;
// the other channels are left as they are.
class UITextAlphaAnimator final : public TimedTweenAnimator
{
public:
    // 0..1.
    float AnimationAlpha() const { return _animationAlpha; }
    void SetAnimationAlpha(float alpha) { _animationAlpha = alpha; }
    float SourceAlpha() const { return _sourceAlpha; }

    float CycleWaitSeconds() const override { return 2.0f * Duration() + NextAnimationDelay(); }

protected:
    bool Capture() override;
    void AppendCycle(platform::Sequence& sequence) override;
    void AppendRestore(platform::Sequence& sequence) override;

private:
    platform::Tween AlphaTo(float alpha, float seconds);

    platform::Text* _text = nullptr;
    float _sourceAlpha = 1.0f;
    float _animationAlpha = 0.5f;
};

} // namespace game
