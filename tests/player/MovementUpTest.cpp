#include "player/MovementUp.h"

#include "CharacterScene.h"

#include <gtest/gtest.h>

TEST(MovementUp, RisesAtTheWorldSpeedOnTheGameScreenPlayingOrNot)
{
    test::CharacterScene scene;
    platform::GameObject& riser = scene.engine.CreateObject("MovesUp");
    riser.AddComponent<game::MovementUp>();
    scene.Run(10);
    EXPECT_NEAR(riser.Transform().Position().y, 0.2f * 10 * test::CharacterScene::Frame, 1e-4f);

    scene.world->TakeDamage(1000.0f); // game over: no longer playing
    ASSERT_FALSE(scene.world->GamePlaying());
    scene.ui.ui->PushUI(game::UIController::UIType::Game);
    const float before = riser.Transform().Position().y;
    scene.world->SetMovementUpSpeed(1.0f);
    scene.Run(5);
    EXPECT_NEAR(riser.Transform().Position().y - before, 5 * test::CharacterScene::Frame, 1e-4f);

    scene.ui.ui->PushUI(game::UIController::UIType::MainMenu);
    const float onMenu = riser.Transform().Position().y;
    scene.Run(5);
    EXPECT_EQ(riser.Transform().Position().y, onMenu);
}
