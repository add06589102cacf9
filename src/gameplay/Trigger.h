#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

#include <vector>

namespace platform
{
class GameObject;
class SpriteRenderer;
} // namespace platform

namespace game
{

// A floor switch: when the player walks onto it, it flips between on and off and toggles every
// door among its triggered objects (objects without a door are skipped).
class Trigger final : public platform::Component
{
public:
    enum class TOGGLE
    {
        ON = 0,
        OFF = 1,
    };

    // On becomes off and off on, with its sprite. The doors are toggled only by the player's step.
    void ToggleObject();

    platform::SpriteRenderer* spriteRenderer = nullptr; // found on the object before the first frame
    platform::SpriteRef OnSprite;
    platform::SpriteRef OffSprite;
    // Held weakly: a door removed from the scene is skipped, not followed.
    std::vector<platform::Ref<platform::GameObject>> TriggeredObjects;
    TOGGLE Toggle = TOGGLE::ON;

protected:
    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    void Show();
};

} // namespace game
