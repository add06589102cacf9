#include "gameplay/Door.h"

#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace game
{

void Door::Start()
{
    spriteRenderer = GetComponent<platform::SpriteRenderer>();
    Show();
}

void Door::ToggleObject()
{
    Toggle = Toggle == TOGGLE::OPEN ? TOGGLE::CLOSED : TOGGLE::OPEN;
    Show();
}

void Door::Show()
{
    const bool open = Toggle == TOGGLE::OPEN;
    if (spriteRenderer != nullptr)
        spriteRenderer->SetSprite(open ? OpenSprite : ClosedSprite);
    if (CollisionToggle)
    {
        if (platform::Collider2D* collider = GetComponent<platform::Collider2D>())
            collider->SetEnabled(!open);
    }
}

} // namespace game
