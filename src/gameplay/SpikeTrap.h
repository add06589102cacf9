#pragma once

#include "platform/core/Component.h"

namespace platform
{
class BoxCollider2D;
class SpriteRenderer;
} // namespace platform

namespace game
{

// A spike trap on a fixed marker that rises and falls every two seconds of the game screen.
// Only a raised trap can be touched: a lowered one has its collider off. Pooled (pool Spike) and
// spawned by the world controller; it keeps its state and countdown while it waits in the pool.
class SpikeTrap final : public platform::Component
{
public:
    enum class ToggleType
    {
        On = 0,  // raised
        Off = 1, // lowered
    };

    ToggleType CurrentToggle() const { return _toggleType; }
    // The state a new trap starts in; a scene setting, made before the object is activated.
    void SetToggleType(ToggleType toggleType) { _toggleType = toggleType; }

    // Raised becomes lowered and lowered raised, with the sprite and collider to match.
    void ToggleSpike();

    float TrapTimer() const { return _trapTimer; }
    float TrapTimeDelay() const { return _trapTimeDelay; }
    void SetTrapTimeDelay(float seconds) { _trapTimeDelay = seconds; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowToggle();

    ToggleType _toggleType = ToggleType::On;
    platform::SpriteRenderer* _spriteRenderer = nullptr;
    platform::BoxCollider2D* _boxCollider2D = nullptr;
    float _trapTimer = 0.0f;     // game time: stands still while paused and off the game screen
    float _trapTimeDelay = 2.0f; // seconds between changes
};

} // namespace game
