#include "scenes/HudLayout.h"

#include "GameSceneHarness.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameField.h"
#include "screens/UIGame.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
using test::GameSceneHarness;

// A screen size and safe area for one test, put back afterwards.
class ScreenSetting
{
public:
    ScreenSetting(int width, int height, platform::ScreenInsets insets = {})
    {
        platform::Screen::SetSize(width, height);
        platform::Screen::SetSafeAreaInsets(insets);
    }
    ~ScreenSetting()
    {
        platform::Screen::SetSize(1080, 1920);
        platform::Screen::SetSafeAreaInsets({});
    }
};

platform::Rect PixelRect(const GameSceneHarness& scene, const char* name)
{
    const platform::GameObject* object = scene.engine.Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object != nullptr
               ? platform::RectTransform::Of(const_cast<platform::GameObject&>(*object)).ScreenRect()
               : platform::Rect{};
}

bool Inside(const platform::Rect& inner, const platform::Rect& outer)
{
    constexpr float Slack = 0.5f; // rounding of the canvas scale
    return inner.x >= outer.x - Slack && inner.y >= outer.y - Slack && inner.XMax() <= outer.XMax() + Slack &&
           inner.YMax() <= outer.YMax() + Slack;
}

bool Overlap(const platform::Rect& a, const platform::Rect& b)
{
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

struct ScreenCase
{
    int width;
    int height;
    platform::ScreenInsets insets;
};

// 3:4 to 9:21, a notched phone and a tablet with system bars.
const ScreenCase Screens[] = {
    {1080, 1920, {}},
    {1080, 2340, {}},
    {1536, 2048, {}},
    {1080, 2520, {}},
    {1440, 1920, {}},
    {1080, 2340, {0, 0, 120, 60}},
    {1536, 2048, {40, 40, 50, 30}},
    {450, 800, {}},
};

TEST(HudLayout, TheTopBandStaysInsideTheSafeAreaAboveTheWalkableFieldWithoutOverlaps)
{
    const char* const band[] = {"Score", "Health Bar Back", "Coin", "Mission"};
    for (const ScreenCase& c : Screens)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " insets top " << c.insets.Top);
        ScreenSetting setting(c.width, c.height, c.insets);
        GameSceneHarness scene;
        scene.PlayFromMenu();
        scene.Run(2);
        const platform::Rect safe = platform::Screen::SafeArea();
        const platform::Camera* camera = platform::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const float walkableTop =
            camera->WorldToScreenPoint({0.0f, game::GameFieldLayout::WalkableTop, 0.0f}).y;
        for (size_t i = 0; i < std::size(band); ++i)
        {
            SCOPED_TRACE(band[i]);
            const platform::Rect rect = PixelRect(scene, band[i]);
            EXPECT_TRUE(Inside(rect, safe));
            if (c.insets.Top == 0)
            {
                EXPECT_GE(rect.y, walkableTop) << "the characters walk up to " << walkableTop;
            }
            for (size_t j = i + 1; j < std::size(band); ++j)
                EXPECT_FALSE(Overlap(rect, PixelRect(scene, band[j]))) << band[j];
            // The pause button sits under the band, clear of every part of it.
            EXPECT_FALSE(Overlap(rect, PixelRect(scene, "Pause"))) << "Pause";
        }
        EXPECT_TRUE(Inside(PixelRect(scene, "Pause"), safe));
    }
}

TEST(HudLayout, TouchControlsKeepToTheirOwnBottomCornersInsideTheSafeArea)
{
    for (const ScreenCase& c : Screens)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " insets right " << c.insets.Right);
        ScreenSetting setting(c.width, c.height, c.insets);
        GameSceneHarness scene;
        scene.PlayFromMenu();
        const platform::Rect safe = platform::Screen::SafeArea();
        const platform::Rect joystick = PixelRect(scene, "Joystick");
        const platform::Rect button = PixelRect(scene, "Switch Button");
        EXPECT_TRUE(Inside(joystick, safe));
        EXPECT_TRUE(Inside(button, safe));
        // Mirror images: each as far from its own edge and from the bottom.
        EXPECT_NEAR(joystick.Center().x - safe.x, safe.XMax() - button.Center().x, 1.0f);
        EXPECT_NEAR(joystick.Center().y, button.Center().y, 1.0f);
        EXPECT_LT(joystick.XMax(), safe.Center().x);
        EXPECT_GT(button.x, safe.Center().x);
    }
}

TEST(HudLayout, AResizedScreenOrANewSafeAreaMovesTheControlsWithIt)
{
    ScreenSetting setting(1080, 1920);
    GameSceneHarness scene;
    scene.PlayFromMenu();
    platform::Screen::SetSize(1080, 2340);
    platform::Screen::SetSafeAreaInsets({0, 30, 110, 50});
    scene.Run(2);
    const platform::Rect safe = platform::Screen::SafeArea();
    EXPECT_TRUE(Inside(PixelRect(scene, "Switch Button"), safe));
    EXPECT_TRUE(Inside(PixelRect(scene, "Score"), safe));
    // The canvas scale at 1080 x 2340 against 1080 x 1920, width and height matched halfway.
    const float scale = std::sqrt(2340.0f / 1920.0f);
    EXPECT_NEAR(PixelRect(scene, "Coin").XMax(), safe.XMax() - game::HudLayout::EdgeMargin * scale, 2.0f)
        << "the coins keep their margin from the safe area's right edge";
}

TEST(HudLayout, TheRewardButtonIsOfferedOnTheMenuAndAsksItsQuestionWhenTapped)
{
    GameSceneHarness scene;
    game::UIGame* hud = scene.engine.FindObjectOfType<game::UIGame>();
    ASSERT_NE(hud, nullptr);
    int asked = 0;
    hud->SetRewardBasedVideoAdCurrencyQuestion([&asked] { ++asked; });
    ASSERT_EQ(scene.ActiveUI(), GameSceneHarness::UIType::MainMenu);
    const platform::GameObject* button = scene.engine.Find("RewardCoins");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->ActiveInHierarchy());
    EXPECT_TRUE(Inside(PixelRect(scene, "RewardCoins"), platform::Screen::SafeArea()))
        << "it stays on screen while the game screen is away";
    scene.Tap("RewardCoins");
    EXPECT_EQ(asked, 1);

    scene.PlayFromMenu();
    EXPECT_FALSE(button->ActiveInHierarchy()) << "no video offers during play";
}

} // namespace
