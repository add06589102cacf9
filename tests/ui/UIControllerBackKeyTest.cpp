#include "UIScene.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace
{
using UIType = game::UIController::UIType;

void PressBackKey(test::UIScene& scene)
{
    platform::Input::InjectKey(platform::Input::BackKeyName, true);
    scene.engine.Step(0.02f);
    platform::Input::InjectKey(platform::Input::BackKeyName, false);
    scene.engine.Step(0.02f);
}
} // namespace

TEST(UIControllerBackKey, OnTheMainMenuOpensTheExitConfirmationAndASecondPressClosesIt)
{
    test::UIScene scene;
    scene.controller->DisplayUIMainMenu();
    scene.Run(0.2f);
    ASSERT_EQ(scene.controller->ActiveUI(), UIType::MainMenu);

    PressBackKey(scene);
    EXPECT_EQ(scene.controller->ActiveUI(), UIType::Confirm);
    scene.Run(0.2f);
    PressBackKey(scene);
    EXPECT_EQ(scene.controller->ActiveUI(), UIType::MainMenu);
}

TEST(UIControllerBackKey, AKeyHeldDownActsOnlyOnce)
{
    test::UIScene scene;
    scene.controller->DisplayUIMainMenu();
    scene.Run(0.2f);
    platform::Input::InjectKey(platform::Input::BackKeyName, true);
    scene.Run(0.5f);
    EXPECT_EQ(scene.controller->ActiveUI(), UIType::Confirm);
    platform::Input::InjectKey(platform::Input::BackKeyName, false);
    scene.Run(0.1f);
    EXPECT_EQ(scene.controller->ActiveUI(), UIType::Confirm);
}
