#include "ui/UIMainMenuButtons.h"

#include "UIScene.h"

#include <gtest/gtest.h>

namespace
{
// The menu's button container on the canvas with the more and less buttons in it, the toggle on
// the container and both buttons set.
class UIMainMenuButtonsTest : public testing::Test
{
protected:
    platform::Transform& Container() const { return container.Transform(); }

    test::UIScene scene;
    platform::GameObject& container = scene.engine.CreateObject("Buttons", &scene.canvas->Transform());
    platform::GameObject& more = scene.engine.CreateObject("More", &container.Transform());
    platform::GameObject& less = scene.engine.CreateObject("Less", &container.Transform());
    game::UIMainMenuButtons& buttons = AddToggle(container, more, less);

private:
    static game::UIMainMenuButtons& AddToggle(platform::GameObject& container, platform::GameObject& more,
                                              platform::GameObject& less)
    {
        auto& buttons = container.AddComponent<game::UIMainMenuButtons>();
        buttons.SetButtons(&more, &less);
        return buttons;
    }
};
} // namespace

TEST_F(UIMainMenuButtonsTest, MoreAndLessButtonsLiftAndLowerTheContainer)
{
    Container().SetLocalPosition({10.0f, -40.0f, 0.0f});
    less.SetActive(false);

    buttons.DisplayMoreButtons();
    EXPECT_TRUE(less.ActiveSelf());
    EXPECT_FALSE(more.ActiveSelf());
    scene.Run(0.25f);
    const float halfway = Container().LocalPosition().y;
    EXPECT_GT(halfway, -40.0f);
    EXPECT_LT(halfway, 110.0f);
    scene.Run(0.3f);
    EXPECT_NEAR(Container().LocalPosition().y, 110.0f, 1e-3f);
    EXPECT_NEAR(Container().LocalPosition().x, 10.0f, 1e-3f);

    buttons.DisplayLessButtons();
    EXPECT_FALSE(less.ActiveSelf());
    EXPECT_TRUE(more.ActiveSelf());
    scene.Run(0.55f);
    EXPECT_NEAR(Container().LocalPosition().y, -40.0f, 1e-3f);
}

TEST_F(UIMainMenuButtonsTest, MoreButtonsLiftOnlyTheContainersHeightWithTheDefaultEase)
{
    Container().SetLocalPosition({10.0f, -40.0f, 5.0f});

    buttons.DisplayMoreButtons();
    scene.Run(0.25f);
    // Half way through an OutQuad ease: three quarters of the lift.
    EXPECT_NEAR(Container().LocalPosition().y, -40.0f + 150.0f * 0.75f, 1e-2f);
    // Something else (a layout, another tween) moves the container sideways meanwhile.
    Container().SetLocalPosition({30.0f, Container().LocalPosition().y, 7.0f});
    scene.Run(0.3f);
    EXPECT_NEAR(Container().LocalPosition().y, 110.0f, 1e-3f);
    EXPECT_EQ(Container().LocalPosition().x, 30.0f);
    EXPECT_EQ(Container().LocalPosition().z, 7.0f);
}

TEST_F(UIMainMenuButtonsTest, WithoutItsButtonsTheToggleIsRefusedAndNothingMoves)
{
    Container().SetLocalPosition({10.0f, -40.0f, 0.0f});
    buttons.SetButtons(&more, nullptr);

    buttons.DisplayMoreButtons();
    scene.Run(0.55f);
    EXPECT_TRUE(more.ActiveSelf());
    EXPECT_EQ(Container().LocalPosition().y, -40.0f);
    buttons.DisplayLessButtons();
    EXPECT_TRUE(more.ActiveSelf());
    EXPECT_EQ(scene.LogCount("UIMainMenuButtons: the more/less buttons of Buttons are not set"), 2);
}
