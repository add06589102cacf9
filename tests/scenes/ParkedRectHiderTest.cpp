#include "GameSceneHarness.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using test::GameSceneHarness;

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
    scene.Run(10);
    // The game-over panel is parked only part of the way off a canvas this tall: a button high
    // on it stays on screen while it waits there.
    platform::GameObject* button = scene.engine.Find("PlayAgain");
    ASSERT_NE(button, nullptr);
    platform::RectTransform& rect = platform::RectTransform::Of(*button);
    rect.SetAnchoredPosition(rect.AnchoredPosition() + platform::Vector2{0.0f, 700.0f});
    scene.Run(1);
    const platform::Vector2 playAgain = scene.PixelOf("PlayAgain");
    ASSERT_GT(playAgain.y, 0.0f);
    const platform::GameObject* hit = platform::EventSystem::Current().Raycast(playAgain);
    const bool onPlayAgain = hit != nullptr && hit->Name() == "PlayAgain";
    EXPECT_FALSE(onPlayAgain);
}
} // namespace
