#include "GameSceneHarness.h"
#include "platform/core/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "ui/UIBackground.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using test::GameSceneHarness;
using UIType = game::UIController::UIType;

float AlphaOf(const GameSceneHarness& scene, const std::string& name)
{
    const platform::GameObject* object = scene.engine.Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object != nullptr ? platform::CanvasGroup::GroupAlpha(*object) : -1.0f;
}

TEST(ParkedRectHider, EachScreenShowsOnlyItsOwnPanel)
{
    GameSceneHarness scene;
    scene.Run(30);
    EXPECT_EQ(AlphaOf(scene, "Play"), 1.0f);
    EXPECT_EQ(AlphaOf(scene, "PlayAgain"), 0.0f);
    EXPECT_EQ(AlphaOf(scene, "Health Bar"), 0.0f);

    scene.PlayFromMenu();
    scene.Run(30);
    EXPECT_EQ(AlphaOf(scene, "Play"), 0.0f);
    EXPECT_EQ(AlphaOf(scene, "PlayAgain"), 0.0f);
    EXPECT_EQ(AlphaOf(scene, "Health Bar"), 1.0f);
}

TEST(ParkedRectHider, AParkedButtonOnScreenTakesNoTaps)
{
    GameSceneHarness scene;
    scene.PlayFromMenu();
    // Paused and resumed: the shared background, a full-screen button, is parked again.
    scene.ui->DisplayUIPause();
    scene.Run(10);
    scene.ui->UIHide();
    scene.Run(10);
    ASSERT_EQ(scene.ActiveUI(), UIType::Game);

    // The window grows taller than the canvas it was parked on: its top edge comes into view.
    platform::Screen::SetSize(1080, 2520);
    scene.Run(2);
    platform::GameObject* background = scene.engine.Find(game::UIBackground::ObjectName);
    ASSERT_NE(background, nullptr);
    const platform::Rect rect = platform::RectTransform::Of(*background).ScreenRect();
    const bool uncovered = rect.YMax() > 0.0f;
    const platform::Vector2 bottom{540.0f, rect.YMax() * 0.5f};
    const platform::GameObject* hit = platform::EventSystem::Current().Raycast(bottom);
    platform::Screen::SetSize(1080, 1920);
    ASSERT_TRUE(uncovered) << "the background's top edge is at " << rect.YMax();
    EXPECT_TRUE(hit == nullptr || hit->Name() != game::UIBackground::ObjectName);
    EXPECT_EQ(AlphaOf(scene, game::UIBackground::ObjectName), 0.0f);
}
} // namespace
