#include "gameplay/Trigger.h"

#include "gameplay/Door.h"
#include "gameplay/PropNames.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace game
{

void Trigger::Start()
{
    spriteRenderer = GetComponent<platform::SpriteRenderer>();
    Show();
}

void Trigger::ToggleObject()
{
    Toggle = Toggle == TOGGLE::ON ? TOGGLE::OFF : TOGGLE::ON;
    Show();
}

void Trigger::Show()
{
    if (spriteRenderer != nullptr)
        spriteRenderer->SetSprite(Toggle == TOGGLE::ON ? OnSprite : OffSprite);
}

void Trigger::OnTriggerEnter2D(platform::Collider2D& other)
{
    if (other.Object().Name() != PlayerCharacterName)
        return;
    ToggleObject();
    for (const platform::Ref<platform::GameObject>& triggered : TriggeredObjects)
    {
        if (platform::GameObject* object = triggered.Get())
        {
            if (Door* door = object->GetComponent<Door>())
                door->ToggleObject();
        }
    }
}

} // namespace game
