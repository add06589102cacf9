#include "player/PlayerAnimation.h"

#include "CharacterScene.h"

#include <gtest/gtest.h>

TEST(PlayerAnimation, FacesTheWayOfItsCharacterInGameAndThePlayerOnTheMenu)
{
    test::CharacterScene scene;
    platform::GameObject& child = scene.engine.CreateObject("Walker", &scene.playerOne->Object().Transform());
    child.SetActive(false);
    auto& animator = child.AddComponent<platform::Animator>();
    auto& animation = child.AddComponent<game::PlayerAnimation>();
    child.SetActive(true);
    ASSERT_EQ(animation.Player(), scene.playerOne);

    scene.Run(1);
    EXPECT_EQ(animator.GetInteger("Direction"), 1);
    EXPECT_FLOAT_EQ(animator.Speed(), 0.5f);
    scene.playerOne->ChangeDirection();
    scene.Run(1);
    EXPECT_EQ(animator.GetInteger("Direction"), 3);

    scene.ui.ui->PushUI(game::UIController::UIType::MainMenu);
    scene.Run(1);
    EXPECT_EQ(animator.GetInteger("Direction"), 2);
    EXPECT_FLOAT_EQ(animator.Speed(), 0.35f);
}
