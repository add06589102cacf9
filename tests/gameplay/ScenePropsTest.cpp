#include "gameplay/Door.h"
#include "gameplay/FadeScript.h"
#include "gameplay/PlayerMovement.h"
#include "gameplay/TimedAnimations.h"
#include "gameplay/Trigger.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using game::Door;
using game::FadeScript;
using game::Trigger;
using platform::GameObject;
using platform::Vector3;

namespace
{
constexpr float Frame = 0.02f;

platform::SpriteRef SpriteNamed(const std::string& name)
{
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->Path = name;
    return sprite;
}

class SceneProps : public testing::Test
{
protected:
    SceneProps() { platform::Log::SetConsoleEnabled(false); }
    ~SceneProps() override { platform::Log::SetConsoleEnabled(true); }

    Door& AddDoor(const std::string& name, Door::TOGGLE toggle, Vector3 at)
    {
        GameObject& object = engine.CreateObject(name);
        object.Transform().SetPosition(at);
        object.AddComponent<platform::SpriteRenderer>();
        object.AddComponent<platform::BoxCollider2D>();
        Door& door = object.AddComponent<Door>();
        door.OpenSprite = openSprite;
        door.ClosedSprite = closedSprite;
        door.CollisionToggle = true;
        door.Toggle = toggle;
        return door;
    }

    static void ExpectDoor(const Door& door, Door::TOGGLE toggle)
    {
        EXPECT_EQ(door.Toggle, toggle);
        const bool open = toggle == Door::TOGGLE::OPEN;
        ASSERT_NE(door.spriteRenderer, nullptr);
        EXPECT_EQ(door.spriteRenderer->SpriteFile(), open ? "door_open" : "door_closed");
        EXPECT_EQ(door.Object().GetComponent<platform::BoxCollider2D>()->Enabled(), !open)
            << "a closed door blocks the way";
    }

    GameObject& AddPlayer(Vector3 at)
    {
        GameObject& player = engine.CreateObject("PlayerCharacter");
        player.Transform().SetPosition(at);
        player.AddComponent<platform::CircleCollider2D>().SetIsTrigger(true);
        player.AddComponent<platform::Rigidbody2D>().SetGravityScale(0.0f);
        return player;
    }

    platform::Engine engine;
    platform::SpriteRef openSprite = SpriteNamed("door_open");
    platform::SpriteRef closedSprite = SpriteNamed("door_closed");
};
} // namespace

TEST_F(SceneProps, AFloorSwitchFlipsAndSwapsEveryDoorItTriggers)
{
    Door& open = AddDoor("Door A", Door::TOGGLE::OPEN, {10.0f, 0.0f, 0.0f});
    Door& closed = AddDoor("Door B", Door::TOGGLE::CLOSED, {20.0f, 0.0f, 0.0f});
    GameObject& sign = engine.CreateObject("Sign"); // carries no door: skipped

    GameObject& floor = engine.CreateObject("Floor Switch");
    floor.AddComponent<platform::SpriteRenderer>();
    floor.AddComponent<platform::BoxCollider2D>().SetIsTrigger(true);
    Trigger& trigger = floor.AddComponent<Trigger>();
    trigger.OnSprite = SpriteNamed("switch_on");
    trigger.OffSprite = SpriteNamed("switch_off");
    trigger.TriggeredObjects = {open.Object().SelfRef(), sign.SelfRef(), closed.Object().SelfRef()};

    engine.Step(Frame);
    ExpectDoor(open, Door::TOGGLE::OPEN);
    ExpectDoor(closed, Door::TOGGLE::CLOSED);
    EXPECT_EQ(trigger.spriteRenderer->SpriteFile(), "switch_on");

    // Something else walking onto the switch does nothing.
    GameObject& other = AddPlayer({0.0f, 0.0f, 0.0f});
    other.SetName("Monster");
    engine.Step(Frame);
    EXPECT_EQ(trigger.Toggle, Trigger::TOGGLE::ON);
    other.SetActive(false);

    AddPlayer({0.0f, 0.0f, 0.0f});
    engine.Step(Frame);
    EXPECT_EQ(trigger.Toggle, Trigger::TOGGLE::OFF);
    EXPECT_EQ(trigger.spriteRenderer->SpriteFile(), "switch_off");
    ExpectDoor(open, Door::TOGGLE::CLOSED);
    ExpectDoor(closed, Door::TOGGLE::OPEN);

    // Standing on it does not toggle again.
    engine.Step(Frame);
    ExpectDoor(open, Door::TOGGLE::CLOSED);
}

TEST_F(SceneProps, ARespawnFadeCoversInHalfASecondMovesThePlayerAndFadesBackIn)
{
    GameObject& player = engine.CreateObject("PlayerCharacter");
    player.Transform().SetPosition({7.0f, 3.0f, 0.0f});
    auto& movement = player.AddComponent<game::PlayerMovement>();
    movement.CheckPointPosition = {-2.0f, 1.0f, 0.0f};
    movement.isDead = true;

    GameObject& screen = engine.CreateObject("Fade");
    auto& renderer = screen.AddComponent<platform::SpriteRenderer>();
    renderer.SetColor({0.1f, 0.2f, 0.3f, 1.0f});
    FadeScript& fade = screen.AddComponent<FadeScript>();
    engine.Step(Frame); // Start: fully black, fading in

    fade.AlphaValue = 0.0f;
    fade.RespawnFade();
    for (int i = 0; i < 24; ++i)
        engine.Step(Frame);
    EXPECT_EQ(fade.FadeType, FadeScript::FADETYPE::RESPAWN);
    EXPECT_EQ(player.Transform().Position(), Vector3(7.0f, 3.0f, 0.0f));

    engine.Step(Frame);
    engine.Step(Frame);
    EXPECT_EQ(fade.FadeType, FadeScript::FADETYPE::IN);
    EXPECT_LE(fade.AlphaValue, 1.0f);
    EXPECT_GT(fade.AlphaValue, 0.99f);
    EXPECT_EQ(player.Transform().Position(), Vector3(-2.0f, 1.0f, 0.0f));
    EXPECT_FALSE(movement.isDead);

    // Four seconds back to clear, the colour channels kept throughout.
    for (int i = 0; i < 195; ++i)
        engine.Step(Frame);
    EXPECT_EQ(fade.FadeType, FadeScript::FADETYPE::IN);
    for (int i = 0; i < 10; ++i)
        engine.Step(Frame);
    EXPECT_EQ(fade.FadeType, FadeScript::FADETYPE::NONE);
    const platform::Color color = renderer.GetColor();
    EXPECT_FLOAT_EQ(color.a, 0.0f);
    EXPECT_FLOAT_EQ(color.r, 0.1f);
    EXPECT_FLOAT_EQ(color.b, 0.3f);
}

TEST_F(SceneProps, AFadeOutLoadsTheNextSceneInBuildOrderAndWrapsAround)
{
    struct Case
    {
        std::string from;
        std::string expected;
    };
    const Case cases[] = {{"Level1", "Level2"}, {"Level2", "Level1"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from);
        platform::Engine local;
        std::string built;
        for (const char* name : {"Level1", "Level2"})
            local.RegisterScene(name, [&built, name](platform::Scene&) { built = name; });
        local.LoadScene(c.from);
        built.clear();

        GameObject& screen = local.CreateObject("Fade");
        FadeScript& fade = screen.AddComponent<FadeScript>();
        fade.SetSceneBuildOrder({"Level1", "Level2"});
        local.Step(Frame);
        fade.AlphaValue = 0.0f;
        fade.FadeOut();
        for (int i = 0; i < 49 && built.empty(); ++i)
            local.Step(Frame);
        EXPECT_TRUE(built.empty()) << "a fade out takes a second";
        for (int i = 0; i < 3 && built.empty(); ++i)
            local.Step(Frame);
        EXPECT_EQ(built, c.expected);
    }
}

TEST_F(SceneProps, TimedAnimationsReplaysItsStateEveryPausePlusOneSeconds)
{
    GameObject& object = engine.CreateObject("Torch");
    auto& animator = object.AddComponent<platform::Animator>();
    auto& timed = object.AddComponent<game::TimedAnimations>();
    timed.PauseTime = 2.0f;

    int lastPlayFrame = 0;
    int plays = 0;
    for (int frame = 1; frame <= 460; ++frame)
    {
        engine.Step(Frame);
        if (animator.PlayCount() != plays)
        {
            plays = animator.PlayCount();
            EXPECT_EQ(animator.CurrentStateName(), "PlayOnce");
            const int gap = frame - lastPlayFrame;
            EXPECT_GE(gap, 150) << "play " << plays;
            EXPECT_LE(gap, 152) << "play " << plays; // 3 s, to within a frame
            lastPlayFrame = frame;
        }
    }
    EXPECT_EQ(plays, 3);
}
