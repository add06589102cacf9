#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"
#include "ui/TweenAnimator.h"

namespace platform
{
class Image;
} // namespace platform

namespace game
{

// Blinks the sprite of the UI image on its object: it shows the animation sprite for the second
// tween length of each cycle, then its own sprite again. Two colour tweens that change nothing
// time the swaps.
class UIImageSpriteAnimator final : public TimedTweenAnimator
{
public:
    const platform::SpriteRef& AnimationSpriteRef() const { return _animationSprite; }
    void SetAnimationSprite(platform::SpriteRef sprite) { _animationSprite = std::move(sprite); }
    const platform::SpriteRef& SourceSpriteRef() const { return _sourceSprite; }

    // The image shows the animation sprite, or its own sprite captured at creation.
    void AnimationSprite();
    void SourceSprite();

    float CycleWaitSeconds() const override { return 2.0f * Duration() + NextAnimationDelay(); }

protected:
    bool Capture() override;
    void AppendCycle(platform::Sequence& sequence) override;
    void AppendRestore(platform::Sequence& sequence) override;

private:
    platform::Tween HoldColor(float seconds);

    // The restore tween is not of length 0: its completion must put the sprite back.
    static constexpr float RestoreSeconds = 0.01f;

    platform::Image* _image = nullptr;
    platform::Color _sourceColor = platform::Color::White();
    platform::SpriteRef _sourceSprite;
    platform::SpriteRef _animationSprite;
};

} // namespace game
