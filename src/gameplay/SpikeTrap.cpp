#include "gameplay/SpikeTrap.h"

#include "gameplay/ActiveScreen.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/AssetController.h"

namespace game
{

void SpikeTrap::Awake()
{
    _spriteRenderer = GetComponent<platform::SpriteRenderer>();
    _boxCollider2D = GetComponent<platform::BoxCollider2D>();
    ShowToggle();
}

void SpikeTrap::Update()
{
    if (!ActiveScreenIs(UIController::UIType::Game))
        return;
    _trapTimer -= platform::Time::DeltaTime();
    if (_trapTimer <= 0.0f)
    {
        _trapTimer = _trapTimeDelay;
        ToggleSpike();
    }
}

void SpikeTrap::ToggleSpike()
{
    _toggleType = _toggleType == ToggleType::On ? ToggleType::Off : ToggleType::On;
    ShowToggle();
}

void SpikeTrap::ShowToggle()
{
    const bool raised = _toggleType == ToggleType::On;
    if (_spriteRenderer != nullptr)
    {
        if (const AssetController* assets = AssetController::Instance())
        {
            const game::SpriteAsset& sprites = assets->SpriteAsset();
            _spriteRenderer->SetSpriteFile(raised ? sprites.OnSpikeSprite : sprites.OffSpikeSprite);
        }
    }
    if (_boxCollider2D != nullptr)
        _boxCollider2D->SetEnabled(raised);
}

} // namespace game
