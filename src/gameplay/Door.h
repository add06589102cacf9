#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace platform
{
class SpriteRenderer;
}

namespace game
{

// A scenery door that opens and closes, shown by one of two sprites; with CollisionToggle its
// 2D collider blocks the way only while it is closed. Floor switches toggle it.
class Door final : public platform::Component
{
public:
    enum class TOGGLE
    {
        OPEN = 0,
        CLOSED = 1,
    };

    // Open becomes closed and closed open, with its sprite and collider.
    void ToggleObject();

    platform::SpriteRenderer* spriteRenderer = nullptr; // found on the object before the first frame
    platform::SpriteRef OpenSprite;
    platform::SpriteRef ClosedSprite;
    bool CollisionToggle = false;
    TOGGLE Toggle = TOGGLE::OPEN;

protected:
    void Start() override;

private:
    void Show();
};

} // namespace game
