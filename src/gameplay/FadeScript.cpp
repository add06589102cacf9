#include "gameplay/FadeScript.h"

#include "diagnostics/Debug.h"
#include "gameplay/PlayerMovement.h"
#include "gameplay/PropNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace game
{

void FadeScript::Start()
{
    spriteRenderer = GetComponent<platform::SpriteRenderer>();
    AlphaValue = 1.0f;
    FadeType = FADETYPE::IN;
}

void FadeScript::Update()
{
    const float dt = platform::Time::DeltaTime();
    switch (FadeType)
    {
    case FADETYPE::IN:
        AlphaValue -= FadeInPerSecond * dt;
        if (AlphaValue < 0.0f)
        {
            AlphaValue = 0.0f;
            FadeType = FADETYPE::NONE;
        }
        break;
    case FADETYPE::OUT:
        AlphaValue += FadeOutPerSecond * dt;
        if (AlphaValue > 1.0f)
        {
            AlphaValue = 1.0f;
            FadeType = FADETYPE::NONE;
            ChangeLevel();
        }
        break;
    case FADETYPE::RESPAWN:
        AlphaValue += RespawnPerSecond * dt;
        if (AlphaValue > 1.0f)
        {
            AlphaValue = 1.0f;
            FadeType = FADETYPE::IN;
            RespawnPlayer();
        }
        break;
    case FADETYPE::NONE:
        break;
    }
    if (spriteRenderer != nullptr)
        spriteRenderer->SetAlpha(AlphaValue);
}

void FadeScript::RespawnPlayer()
{
    platform::GameObject* player = Object().OwnerEngine().Find(PlayerCharacterName);
    PlayerMovement* movement = player != nullptr ? player->GetComponent<PlayerMovement>() : nullptr;
    if (movement == nullptr)
    {
        Debug::LogWarning(std::string("FadeScript: no ") + PlayerCharacterName +
                          " with a PlayerMovement to respawn at its checkpoint");
        return;
    }
    movement->RespawnPlayerAtCheckpoint();
}

void FadeScript::ChangeLevel()
{
    platform::Engine& engine = Object().OwnerEngine();
    const std::string& current = engine.ActiveScene().Name();
    const auto it = std::find(_sceneBuildOrder.begin(), _sceneBuildOrder.end(), current);
    if (it == _sceneBuildOrder.end())
    {
        Debug::LogWarning("FadeScript: scene \"" + current +
                          "\" is not in the build order; set it with SetSceneBuildOrder to change level");
        return;
    }
    const auto next = std::next(it);
    engine.LoadScene(next == _sceneBuildOrder.end() ? _sceneBuildOrder.front() : *next);
}

} // namespace game
