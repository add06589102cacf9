#include "player/PlayerBackAndForth.h"

#include "JoystickScene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

namespace
{
platform::GameObject& AddBlock(platform::Engine& engine, const char* tag, float x)
{
    platform::GameObject& block = engine.CreateObject(tag);
    block.SetTag(tag);
    block.Transform().SetPosition({x, 0.0f, 0.0f});
    block.AddComponent<platform::BoxCollider2D>().SetSize({0.2f, 2.0f});
    return block;
}
} // namespace

TEST(PlayerBackAndForth, WalksSidewaysAndTurnsAtWallsOnly)
{
    test::JoystickScene scene;
    AddBlock(scene.engine, "Wall", 1.0f);
    AddBlock(scene.engine, "Untagged", -1.0f);
    platform::GameObject& walker = scene.engine.CreateObject("Walker");
    walker.SetActive(false);
    auto& body = walker.AddComponent<platform::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    walker.AddComponent<platform::BoxCollider2D>().SetSize({0.2f, 0.2f});
    auto& pacer = walker.AddComponent<game::PlayerBackAndForth>();
    pacer.SetMovementSpeed(1.0f);
    walker.SetActive(true);

    scene.engine.Step(test::JoystickScene::Frame);
    EXPECT_NEAR(walker.Transform().Position().x, 0.02f, 1e-4f);
    EXPECT_TRUE(pacer.DirectionRight());

    // Off the game screen it stands still.
    scene.ui->PushUI(game::UIController::UIType::Pause);
    scene.engine.Step(test::JoystickScene::Frame);
    EXPECT_NEAR(walker.Transform().Position().x, 0.02f, 1e-4f);
    scene.ui->PopUI();

    // The wall is 0.8 units away: about 0.8 s to reach it.
    for (int i = 0; i < 60 && pacer.DirectionRight(); ++i)
        scene.engine.Step(test::JoystickScene::Frame);
    EXPECT_FALSE(pacer.DirectionRight());
    const float turnedAt = walker.Transform().Position().x;
    scene.engine.Step(test::JoystickScene::Frame);
    EXPECT_LT(walker.Transform().Position().x, turnedAt);

    // The untagged block at the other end does not turn it round: it is not a wall.
    for (int i = 0; i < 150; ++i)
        scene.engine.Step(test::JoystickScene::Frame);
    EXPECT_FALSE(pacer.DirectionRight());
}
