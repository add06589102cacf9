#pragma once

#include "JoystickScene.h"
#include "common/TempDataDir.h"
#include "gameplay/GameController.h"
#include "gameplay/PoolController.h"
#include "gameplay/SpikeTrap.h"
#include "gameplay/WorldController.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "progression/SaveGameController.h"

#include <string>

namespace test
{

// A game in play, cut down to what the characters meet: the UI on the game screen, joystick 0,
// the save record, the game and world controllers, a spike pool, and the two characters with
// their animators, sprites and bubbles. Play starts at once (no opening banner); the world
// spawns nothing because it has no markers, rows or hazard pools.
class CharacterScene
{
public:
    using PlayerType = game::PlayerController::PlayerType;

    static constexpr float Frame = JoystickScene::Frame;
    static constexpr float Speed = 2.0f; // units per second
    // Far enough apart that nothing placed on one touches the other.
    static constexpr platform::Vector3 PlayerOneHome{-1.0f, 0.0f, 0.0f};
    static constexpr platform::Vector3 PlayerTwoHome{1.0f, 0.0f, 0.0f};
    // The centre of the switch button (200 x 200 pixels), far from the joystick.
    static constexpr platform::Vector2 SwitchPixel{900.0f, 1700.0f};

    CharacterScene()
    {
        platform::Random::Shared().Seed(7);
        engine.CreateObject("SaveGameController").AddComponent<game::SaveGameController>();
        engine.CreateObject("GameController").AddComponent<game::GameController>();

        game::PoolController::PoolDictionary pools;
        game::PoolData spikes;
        spikes.ObjectTemplate = [](platform::Transform* parent) -> platform::GameObject&
        {
            platform::GameObject& trap = platform::GameObject::Create("SpikeTrap", parent);
            trap.AddComponent<platform::SpriteRenderer>();
            auto& box = trap.AddComponent<platform::BoxCollider2D>();
            box.SetIsTrigger(true);
            box.SetSize({0.2f, 0.2f});
            trap.AddComponent<game::SpikeTrap>();
            return trap;
        };
        spikes.Amount = 2;
        pools.emplace_back(game::PoolType::Spike, std::move(spikes));
        for (const game::PoolType type :
             {game::PoolType::FloatingTextScore, game::PoolType::FloatingTextCoin})
        {
            game::PoolData texts;
            texts.ObjectTemplate = [type](platform::Transform* parent) -> platform::GameObject&
            {
                return platform::GameObject::Create(
                    type == game::PoolType::FloatingTextScore ? "ScoreText" : "CoinText", parent);
            };
            texts.Amount = 1;
            pools.emplace_back(type, std::move(texts));
        }
        poolController =
            &engine.CreateObject("PoolController").AddComponent<game::PoolController>(std::move(pools));

        joystick = &ui.AddJoystick();
        ui.AddController(game::JoystickController::JoystickMode::SingleJoystick);
        playerOne = &AddCharacter("PlayerOne", PlayerType::PlayerOne);
        playerTwo = &AddCharacter("PlayerTwo", PlayerType::PlayerTwo);

        game::WorldController::SceneReferences refs;
        refs.PlayerOne = &playerOne->Object();
        refs.PlayerTwo = &playerTwo->Object();
        platform::GameObject& alertObject = engine.CreateObject("Alert", &ui.canvas->Transform());
        alert = &alertObject.AddComponent<platform::Text>();
        refs.AlertText = alert;
        floatingTexts = &engine.CreateObject("FloatingTexts").Transform();
        refs.FloatingTextContainerTransform = floatingTexts;
        switchButton = &ui.AddRect("Switch", SwitchPixel, {100.0f, 100.0f});
        refs.ActualSwitchButton = switchButton;
        platform::GameObject& worldObject = engine.CreateObject("WorldController");
        worldObject.SetActive(false);
        world = &worldObject.AddComponent<game::WorldController>();
        world->SetSceneReferences(refs);
        world->SetStartGameAnimationDelay(0.0f);
        worldObject.SetActive(true);
        engine.Step(Frame);

        world->StartGame();
        playerOne->SetSpeed(Speed);
        playerTwo->SetSpeed(Speed);
        PlaceCharacters();
        engine.Step(Frame);
    }

    ~CharacterScene() { platform::Time::SetTimeScale(1.0f); }

    void PlaceCharacters()
    {
        playerOne->Transform().SetPosition(PlayerOneHome);
        playerTwo->Transform().SetPosition(PlayerTwoHome);
    }

    // A trigger zone or hazard object at a world position, a circle of the given radius.
    platform::GameObject& AddTrigger(const std::string& name, platform::Vector3 position, float radius = 0.1f)
    {
        platform::GameObject& object = engine.CreateObject(name);
        object.SetActive(false);
        object.Transform().SetPosition(position);
        auto& circle = object.AddComponent<platform::CircleCollider2D>();
        circle.SetIsTrigger(true);
        circle.SetRadius(radius);
        return object;
    }

    // A raised spike trap from its pool, put on the field.
    game::SpikeTrap& PlaceSpikeTrap(platform::Vector3 position)
    {
        platform::GameObject* trap = poolController->GetPooledObject(game::PoolType::Spike);
        trap->Transform().SetParent(nullptr);
        trap->Transform().SetPosition(position);
        trap->SetActive(true);
        return *trap->GetComponent<game::SpikeTrap>();
    }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            engine.Step(Frame);
    }

    game::SaveGameData& Save() { return game::SaveGameController::Instance()->SaveGameData(); }
    game::PlayerController& Player(PlayerType type)
    {
        return type == PlayerType::PlayerOne ? *playerOne : *playerTwo;
    }
    static platform::Animator& BodyAnimator(const game::PlayerController& player)
    {
        return *player.GetComponent<platform::Animator>();
    }
    static platform::Animator& SpriteAnimator(const game::PlayerController& player)
    {
        return *player.Object().Transform().Find("Sprite")->Object().GetComponent<platform::Animator>();
    }
    static float Alpha(const game::PlayerController& player)
    {
        return player.GetComponent<platform::SpriteRenderer>()->GetColor().a;
    }
    // Which of the six bubbles are shown, as their names ("" for none).
    static std::string ShownBubbles(const game::PlayerController& player)
    {
        std::string shown;
        for (int chat = 0; chat < 6; ++chat)
        {
            const auto* bubble = player.Bubble(static_cast<game::PlayerController::PlayerChatType>(chat));
            if (bubble != nullptr && bubble->ActiveSelf())
                shown += (shown.empty() ? "" : " ") + bubble->Name();
        }
        return shown;
    }

private:
    game::PlayerController& AddCharacter(const char* name, PlayerType type)
    {
        platform::GameObject& object = engine.CreateObject(name);
        object.SetActive(false);
        auto& renderer = object.AddComponent<platform::SpriteRenderer>();
        renderer.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
        object.AddComponent<platform::Animator>();
        auto& body = object.AddComponent<platform::Rigidbody2D>();
        body.SetGravityScale(0.0f);
        auto& circle = object.AddComponent<platform::CircleCollider2D>();
        circle.SetIsTrigger(true);
        circle.SetRadius(0.25f);
        platform::GameObject& sprite = engine.CreateObject("Sprite", &object.Transform());
        sprite.AddComponent<platform::Animator>();

        game::PlayerController::Bubbles bubbles;
        platform::GameObject** slots[] = {&bubbles.OwLeft,      &bubbles.OwRight, &bubbles.SpikeyLeft,
                                          &bubbles.SpikeyRight, &bubbles.YumLeft, &bubbles.YumRight};
        const char* names[] = {"OwLeft", "OwRight", "SpikeyLeft", "SpikeyRight", "YumLeft", "YumRight"};
        for (int i = 0; i < 6; ++i)
        {
            platform::GameObject& bubble = engine.CreateObject(names[i], &object.Transform());
            bubble.SetActive(false);
            *slots[i] = &bubble;
        }
        auto& player = object.AddComponent<game::PlayerController>();
        player.SetCurrentPlayerType(type);
        player.SetSpriteObject(&sprite);
        player.SetBubbles(bubbles);
        object.SetActive(true);
        return player;
    }

    TempDataDir _dataDir; // before the save controller reads it

public:
    JoystickScene ui;
    platform::Engine& engine = ui.engine;
    game::PoolController* poolController = nullptr;
    game::PelmoraJoystick* joystick = nullptr;
    game::WorldController* world = nullptr;
    game::PlayerController* playerOne = nullptr;
    game::PlayerController* playerTwo = nullptr;
    platform::Text* alert = nullptr;
    platform::Transform* floatingTexts = nullptr; // where spawned floating texts go
    platform::RectTransform* switchButton = nullptr;
};

} // namespace test
