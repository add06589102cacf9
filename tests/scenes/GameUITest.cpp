#include "GameSceneHarness.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace
{
using test::GameSceneHarness;

float Brightness(platform::Color color)
{
    return (color.r + color.g + color.b) / 3.0f;
}

// The health bar sits on a dark rounded card that frames it on every side and is drawn first,
// and its unfilled part shows a dark trough, so the bar reads as a bar at any health.
TEST(GameUI, HealthBarSitsInADarkFrame)
{
    GameSceneHarness scene;
    scene.PlayFromMenu();
    scene.Run(10);
    platform::GameObject* back = scene.engine.Find("Health Bar Back");
    platform::GameObject* frame = scene.engine.Find("Health Bar Frame");
    platform::GameObject* bar = scene.engine.Find("Health Bar");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(platform::CanvasGroup::GroupAlpha(*back), 1.0f);

    const auto* backImage = back->GetComponent<platform::Image>();
    ASSERT_NE(backImage, nullptr);
    ASSERT_NE(backImage->GetSprite(), nullptr);
    EXPECT_EQ(backImage->GetSprite()->Path, "panel.svg");
    EXPECT_LT(Brightness(backImage->GetColor()), 0.25f);
    EXPECT_GT(backImage->GetColor().a, 0.8f);
    EXPECT_FALSE(backImage->RaycastTarget());

    const auto* trough = frame->GetComponent<platform::Image>();
    ASSERT_NE(trough, nullptr);
    EXPECT_LT(Brightness(trough->GetColor()), 0.15f);
    EXPECT_GT(trough->GetColor().a, 0.6f);

    // Drawn before the bar, under the same parent, and larger than it on every side.
    ASSERT_EQ(back->Transform().Parent(), frame->Transform().Parent());
    EXPECT_LT(back->Transform().SiblingIndex(), frame->Transform().SiblingIndex());
    const platform::Rect outer = platform::RectTransform::Of(*back).ScreenRect();
    const platform::Rect inner = platform::RectTransform::Of(*bar).ScreenRect();
    EXPECT_LT(outer.x, inner.x);
    EXPECT_LT(outer.y, inner.y);
    EXPECT_GT(outer.XMax(), inner.XMax());
    EXPECT_GT(outer.YMax(), inner.YMax());
}

} // namespace
