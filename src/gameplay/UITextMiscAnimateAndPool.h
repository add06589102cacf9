#pragma once

#include "gameplay/PooledTextAnimation.h"
#include "platform/core/Component.h"

namespace platform
{
class RectTransform;
class Text;
} // namespace platform

namespace game
{

// The pop-up text of the Text pool: rises, grows and fades, then hands its own object back to
// the pool. The pool controller places the text and starts it (DisplayText).
class UITextMiscAnimateAndPool final : public platform::Component, public PooledTextAnimation
{
public:
    using AnimationType = PooledTextAnimation::AnimationType;

    static constexpr float Rise = 30.0f;         // canvas units
    static constexpr float RandomSpread = 30.0f; // the random end x lies in [-30, 30]
    static constexpr float GrownScale = 1.1f;

    void StartAnimationAndPool(AnimationType animationType) override;
    // Stops the routine only: tweens under way finish, and the text is not handed back.
    void StopAnimation() override;

    AnimationType Animation() const { return _animation; }

protected:
    void Awake() override;

private:
    platform::Routine AnimateAndPool();

    platform::RectTransform* _rectTransform = nullptr;
    platform::Text* _text = nullptr;
    AnimationType _animation = AnimationType::PositionToUp;
    platform::RoutineHandle _routine;
};

} // namespace game
