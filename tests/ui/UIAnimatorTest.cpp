#include "UIScene.h"
#include "platform/core/Screen.h"

#include <gtest/gtest.h>
#include <utility>

namespace
{
using game::UIAnimator;
using UIType = game::UIController::UIType;

// A scene whose game clock is stopped, as while paused: every motion must still run.
class UIAnimatorTest : public testing::Test
{
protected:
    void SetUp() override { platform::Time::SetTimeScale(0.0f); }

    UIAnimator& Animator() { return *scene.Screen(UIType::Pause).Animator(); }
    platform::RectTransform& Panel() { return scene.Panel(UIType::Pause); }

    test::UIScene scene;
};

// OutBack, 1 + (t - 1)^2 * (2.70158 (t - 1) + 1.70158), at 0.05 s of 0.14 s and at a third,
// both before it passes 1, and at its peak region: 0.08 s of the 0.14 s entry, 0.05 s of the
// 0.09 s exit, where it has gone about 10 % beyond the end.
constexpr float OutBackAt5Of14 = 0.9854737f;
constexpr float OutBackAtThird = 0.9557896f;
constexpr float OutBackAt8Of14 = 1.0998743f;
constexpr float OutBackAt5Of9 = 1.0989388f;
} // namespace

TEST_F(UIAnimatorTest, DefaultEntryPopsInOnRealTimeWhileTheGameIsPaused)
{
    Animator().DisplayAnimation();
    EXPECT_EQ(Panel().LocalScale().x, 0.0f);
    EXPECT_EQ(Panel().AnchoredPosition(), (platform::Vector2{0.0f, 0.0f}));
    scene.Run(0.05f);
    EXPECT_NEAR(Panel().LocalScale().x, OutBackAt5Of14, 1e-4f);
    EXPECT_NEAR(Panel().LocalScale().y, OutBackAt5Of14, 1e-4f);
    scene.Run(0.03f);
    // The pop: past full size before it settles.
    EXPECT_NEAR(Panel().LocalScale().x, OutBackAt8Of14, 1e-4f);
    EXPECT_NEAR(Panel().LocalScale().y, OutBackAt8Of14, 1e-4f);
    EXPECT_NEAR(Panel().LocalScale().z, OutBackAt8Of14, 1e-4f);
    scene.Run(0.06f);
    EXPECT_NEAR(Panel().LocalScale().x, 1.0f, 1e-5f);
    scene.Run(0.1f);
    EXPECT_NEAR(Panel().LocalScale().x, 1.0f, 1e-5f);
}

TEST_F(UIAnimatorTest, DefaultExitShrinksToNothingInItsOwnDuration)
{
    Animator().DisplayAnimation();
    scene.Run(0.2f);
    Animator().HideAnimation();
    scene.Run(0.03f);
    EXPECT_NEAR(Panel().LocalScale().x, 1.0f - OutBackAtThird, 1e-4f);
    scene.Run(0.02f);
    // The same ease on the way out runs through 0 before it comes back to it.
    EXPECT_NEAR(Panel().LocalScale().x, 1.0f - OutBackAt5Of9, 1e-4f);
    EXPECT_LT(Panel().LocalScale().y, 0.0f);
    scene.Run(0.04f);
    EXPECT_NEAR(Panel().LocalScale().x, 0.0f, 1e-5f);
}

TEST_F(UIAnimatorTest, SlidesEnterAndLeaveFromTheirSides)
{
    struct Case
    {
        UIAnimator::DisplayAnimationType display;
        UIAnimator::HideAnimationType hide;
        platform::Vector2 start;
        platform::Vector2 end;
    };
    using DA = UIAnimator::DisplayAnimationType;
    using HA = UIAnimator::HideAnimationType;
    const Case cases[] = {
        {DA::BottomToCenter, HA::CenterToTop, {0.0f, -1000.0f}, {0.0f, 1000.0f}},
        {DA::TopToCenter, HA::CenterToBottom, {0.0f, 1000.0f}, {0.0f, -1000.0f}},
        {DA::LeftToCenter, HA::CenterToRight, {-1000.0f, 0.0f}, {1000.0f, 0.0f}},
        {DA::RightToCenter, HA::CenterToLeft, {1000.0f, 0.0f}, {-1000.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "display " << static_cast<int>(c.display) << ", hide " << static_cast<int>(c.hide));
        Animator().SetDisplayAnimation(c.display);
        Animator().SetHideAnimation(c.hide);
        Panel().SetLocalScale({0.0f, 0.0f, 0.0f});
        Animator().DisplayAnimation();
        EXPECT_EQ(Panel().LocalScale().x, 1.0f);
        EXPECT_EQ(Panel().AnchoredPosition(), c.start);
        scene.Run(0.05f);
        const platform::Vector2 along = c.start * (1.0f - OutBackAt5Of14);
        EXPECT_NEAR(Panel().AnchoredPosition().x, along.x, 0.1f);
        EXPECT_NEAR(Panel().AnchoredPosition().y, along.y, 0.1f);
        scene.Run(0.03f);
        // Beyond the centre, on the far side from where it came in.
        const platform::Vector2 past = c.start * (1.0f - OutBackAt8Of14);
        EXPECT_NEAR(Panel().AnchoredPosition().x, past.x, 0.1f);
        EXPECT_NEAR(Panel().AnchoredPosition().y, past.y, 0.1f);
        scene.Run(0.06f);
        EXPECT_NEAR(Panel().AnchoredPosition().x, 0.0f, 1e-3f);
        EXPECT_NEAR(Panel().AnchoredPosition().y, 0.0f, 1e-3f);

        Animator().HideAnimation();
        scene.Run(0.05f);
        // Beyond the end position before it settles there.
        EXPECT_NEAR(Panel().AnchoredPosition().x, c.end.x * OutBackAt5Of9, 0.1f);
        EXPECT_NEAR(Panel().AnchoredPosition().y, c.end.y * OutBackAt5Of9, 0.1f);
        scene.Run(0.04f);
        EXPECT_NEAR(Panel().AnchoredPosition().x, c.end.x, 1e-3f);
        EXPECT_NEAR(Panel().AnchoredPosition().y, c.end.y, 1e-3f);
    }
}

TEST_F(UIAnimatorTest, BigEntryShrinksToNormalAndBigExitVanishesAtDoubleSize)
{
    Animator().SetDisplayAnimation(UIAnimator::DisplayAnimationType::ScaleBigToNormalAtCenter);
    Animator().SetHideAnimation(UIAnimator::HideAnimationType::ScaleNormalToBigAtCenter);
    Panel().SetAnchoredPosition({300.0f, 300.0f});
    Animator().DisplayAnimation();
    EXPECT_EQ(Panel().LocalScale(), (platform::Vector3{2.0f, 2.0f, 1.0f}));
    EXPECT_EQ(Panel().AnchoredPosition(), (platform::Vector2{0.0f, 0.0f}));
    scene.Run(0.08f);
    // Shrinks below normal size before it settles; z stays 1 all the way.
    EXPECT_NEAR(Panel().LocalScale().x, 2.0f - OutBackAt8Of14, 1e-4f);
    EXPECT_NEAR(Panel().LocalScale().z, 1.0f, 1e-5f);
    scene.Run(0.06f);
    EXPECT_NEAR(Panel().LocalScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(Panel().LocalScale().z, 1.0f, 1e-5f);

    Animator().HideAnimation();
    scene.Run(0.05f);
    // Grows beyond double size on the way.
    EXPECT_NEAR(Panel().LocalScale().x, 1.0f + OutBackAt5Of9, 1e-4f);
    EXPECT_NEAR(Panel().LocalScale().z, 1.0f, 1e-5f);
    scene.Run(0.03f);
    EXPECT_GT(Panel().LocalScale().x, 1.9f);
    scene.Run(0.02f);
    EXPECT_EQ(Panel().LocalScale().x, 0.0f);
    EXPECT_EQ(Panel().LocalScale().y, 0.0f);
}

TEST_F(UIAnimatorTest, BackgroundMovesUnderTheScreenAndDropsAwayKeepingItsParent)
{
    Animator().DisplayBackgroundAnimation();
    platform::RectTransform& background = scene.Background();
    EXPECT_EQ(scene.BackgroundParent(), &scene.Screen(UIType::Pause).Transform());
    EXPECT_EQ(background.Transform().SiblingIndex(), 0);
    EXPECT_EQ(background.AnchoredPosition(), (platform::Vector2{0.0f, 0.0f}));
    EXPECT_TRUE(scene.BackgroundButton().Interactable());

    Animator().HideBackgroundAnimation();
    EXPECT_EQ(scene.BackgroundParent(), &scene.Screen(UIType::Pause).Transform());
    EXPECT_EQ(background.AnchoredPosition(), (platform::Vector2{0.0f, -1000.0f}));
    EXPECT_FALSE(scene.BackgroundButton().Interactable());
    // No longer clickable: a tap does not close the screen under it.
    scene.controller->DisplayUIMainMenu();
    scene.controller->DisplayUIOptions();
    scene.BackgroundButton().Press();
    EXPECT_EQ(scene.controller->ActiveUI(), UIType::Options);
}

TEST_F(UIAnimatorTest, HideAllThenShowOnePlacesPanelsAtOnce)
{
    scene.Panel(UIType::Game).SetAnchoredPosition({0.0f, 0.0f});
    Animator().DisplayUIAndHideOthers();
    EXPECT_EQ(Panel().AnchoredPosition(), (platform::Vector2{0.0f, 0.0f}));
    for (UIType other : {UIType::Game, UIType::MainMenu, UIType::Info})
    {
        SCOPED_TRACE(game::UIController::Name(other));
        EXPECT_EQ(scene.Panel(other).AnchoredPosition().y, -1000.0f);
    }
}

namespace
{
// The game's canvas (reference 1080 x 1920, match 0.5) on a 9:21 phone, 2200 canvas units tall,
// with one full-screen screen: the hardest panel to get off the screen.
class TallCanvasTest : public testing::Test
{
protected:
    TallCanvasTest()
    {
        platform::Screen::SetSize(1080, 2520);
        platform::GameObject& root = engine.CreateObject("UI Controller");
        root.SetActive(false);
        platform::GameObject& canvasObject = engine.CreateObject("UI Canvas", &root.Transform());
        canvasObject.AddComponent<platform::Canvas>();
        auto& scaler = canvasObject.AddComponent<platform::CanvasScaler>();
        scaler.SetReferenceResolution({1080.0f, 1920.0f});
        scaler.SetMatchWidthOrHeight(0.5f);
        controller = &root.AddComponent<game::UIController>();
        platform::GameObject& screen = engine.CreateObject("UIPause", &canvasObject.Transform());
        Stretch(platform::RectTransform::Of(screen));
        panel = &platform::RectTransform::Of(engine.CreateObject("Panel", &screen.Transform()));
        Stretch(*panel);
        animator = &screen.AddComponent<UIAnimator>();
        controller->SetScreen(UIType::Pause, &screen.AddComponent<game::UIPause>());
        root.SetActive(true);
        engine.Step(0.02f);
    }
    ~TallCanvasTest() override { platform::Screen::SetSize(1080, 1920); }

    static void Stretch(platform::RectTransform& rect)
    {
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
    }

    // No pixel of the rectangle lies on the screen.
    static bool OffScreen(const platform::RectTransform& rect)
    {
        const platform::Rect r = rect.ScreenRect();
        return r.XMax() <= 0.5f || r.x >= 1080.0f - 0.5f || r.YMax() <= 0.5f || r.y >= 2520.0f - 0.5f;
    }

    void Run(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / 0.01f + 0.5f); ++i)
            engine.Step(0.01f);
    }

    platform::Engine engine;
    game::UIController* controller = nullptr;
    platform::RectTransform* panel = nullptr;
    UIAnimator* animator = nullptr;
};
} // namespace

TEST_F(TallCanvasTest, SlidesStartAndEndWhollyOffScreenAndParkingHidesEverything)
{
    using DA = UIAnimator::DisplayAnimationType;
    using HA = UIAnimator::HideAnimationType;
    const std::pair<DA, HA> slides[] = {{DA::TopToCenter, HA::CenterToTop},
                                        {DA::RightToCenter, HA::CenterToRight},
                                        {DA::BottomToCenter, HA::CenterToBottom},
                                        {DA::LeftToCenter, HA::CenterToLeft}};
    for (const auto& [display, hide] : slides)
    {
        SCOPED_TRACE(testing::Message() << "side " << static_cast<int>(display));
        animator->SetDisplayAnimation(display);
        animator->SetHideAnimation(hide);
        animator->DisplayAnimation();
        EXPECT_TRUE(OffScreen(*panel)) << "where the slide starts";
        Run(0.2f);
        EXPECT_FALSE(OffScreen(*panel));
        animator->HideAnimation();
        Run(0.2f);
        EXPECT_TRUE(OffScreen(*panel)) << "where the slide ends";
    }

    animator->DisplayUI();
    EXPECT_FALSE(OffScreen(*panel));
    animator->HideUI();
    EXPECT_TRUE(OffScreen(*panel));

    platform::RectTransform& background = controller->Background()->Rect();
    EXPECT_TRUE(OffScreen(background)) << "at launch";
    animator->DisplayBackgroundAnimation();
    EXPECT_FALSE(OffScreen(background));
    animator->HideBackgroundAnimation();
    EXPECT_TRUE(OffScreen(background));
}
