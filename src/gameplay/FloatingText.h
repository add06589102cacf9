#pragma once

#include "platform/core/Component.h"
#include "platform/tween/TweenValue.h"

namespace game
{

// The small text that pops up over a character when it collects something: it stays one second
// of the game screen at full size, then shrinks to nothing in 1.2 s and goes back to its pool.
// Score texts live in the pool FloatingTextScore, coin texts in FloatingTextCoin; the world
// controller takes them out, places them and activates them.
class FloatingText final : public platform::Component
{
public:
    enum class FloatingTextType
    {
        Score = 0,
        Coin = 1,
        Health = 2,
    };

    static constexpr float ShrinkSeconds = 1.2f;
    // The scale a text is given when it goes back to its pool; templates are made at this scale.
    static constexpr float PooledScale = 0.2f;

    FloatingTextType CurrentFloatingTextType() const { return _floatingTextType; }
    // Set on each template.
    void SetFloatingTextType(FloatingTextType floatingTextType) { _floatingTextType = floatingTextType; }
    float DestroyTimer() const { return _destroyTimer; }
    float DestroyDelay() const { return _destroyDelay; }
    void SetDestroyDelay(float seconds) { _destroyDelay = seconds; }

    // Starts the shrink; its end returns the text to its pool.
    void Destroy();
    // Parks the text, gives it back its pooled scale and hands it to its pool.
    void ReturnToPool();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    FloatingTextType _floatingTextType = FloatingTextType::Score;
    float _destroyTimer = 0.0f; // game time on the game screen
    float _destroyDelay = 1.0f; // seconds at full size
    bool _destroyStarted = false;
    platform::TweenHandle _shrinkTween;
};

} // namespace game
