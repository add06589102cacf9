#include "ui/UIFlashingArrows.h"

#include "UIScene.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIObject.h"

#include <gtest/gtest.h>

namespace
{
using UIType = game::UIController::UIType;

// A frame length that float counts exactly: the timer reaches 0 on a known frame.
constexpr float Frame = 1.0f / 64.0f;
// The timer of 2 s runs down in 128 frames; the next frame finds it spent and lights an arrow.
constexpr int FramesPerArrow = 129;

// Alpha of a fade from `from` towards `to` after a number of frames of the default ease.
float Faded(float from, float to, int frames, float seconds)
{
    const float t = static_cast<float>(frames) * Frame / seconds;
    return from + (to - from) * platform::Evaluate(platform::DefaultEase, t);
}

// Three arrows, all transparent, on the main menu of a game UI.
class UIFlashingArrowsTest : public testing::Test
{
protected:
    UIFlashingArrowsTest()
    {
        ui.controller->DisplayUIMainMenu();
        EXPECT_EQ(ui.controller->ActiveUI(), UIType::MainMenu);
        platform::RectTransform& row =
            platform::UIObject::Create("Arrows", ui.canvas->GetComponent<platform::RectTransform>());
        std::vector<platform::Image*> images;
        for (int i = 0; i < 3; ++i)
        {
            platform::RectTransform& rect = platform::UIObject::Create("Arrow", &row);
            auto& image = rect.Object().AddComponent<platform::Image>();
            image.SetAlpha(0.0f);
            images.push_back(&image);
        }
        arrows = images;
        flashing = &row.Object().AddComponent<game::UIFlashingArrows>();
        flashing->SetArrowImageList(images);
    }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            ui.engine.Step(Frame);
    }

    std::vector<float> Alphas() const
    {
        std::vector<float> alphas;
        for (const platform::Image* arrow : arrows)
            alphas.push_back(arrow->Alpha());
        return alphas;
    }

    test::UIScene ui;
    std::vector<platform::Image*> arrows;
    game::UIFlashingArrows* flashing = nullptr;
};
} // namespace

TEST_F(UIFlashingArrowsTest, ArrowsLightInTurnAndAllFadeOutAfterTheLast)
{
    const float lit = game::UIFlashingArrows::LitAlpha;
    const float delay = 2.0f;
    const float out = game::UIFlashingArrows::FadeOutSeconds;

    // Frame 1: arrow 0 lights at once, driven towards 255 over the interval.
    Run(1);
    EXPECT_EQ(flashing->CurrentIndex(), 1);
    EXPECT_EQ(flashing->TweenTimer(), delay);
    EXPECT_NEAR(arrows[0]->Alpha(), Faded(0.0f, lit, 1, delay), 1e-3f);
    EXPECT_GT(arrows[0]->Alpha(), 1.0f) << "fully opaque in its first frame";
    EXPECT_EQ(arrows[1]->Alpha(), 0.0f);

    Run(10);
    EXPECT_NEAR(arrows[0]->Alpha(), Faded(0.0f, lit, 11, delay), 1e-3f);
    EXPECT_NEAR(flashing->TweenTimer(), delay - 10 * Frame, 1e-6f);

    // Both sides of the next light: the frame that spends the timer, and the one after.
    Run(FramesPerArrow - 11);
    EXPECT_EQ(flashing->CurrentIndex(), 1);
    EXPECT_EQ(flashing->TweenTimer(), 0.0f);
    EXPECT_EQ(arrows[0]->Alpha(), lit);
    EXPECT_EQ(arrows[1]->Alpha(), 0.0f);
    Run(1);
    EXPECT_EQ(flashing->CurrentIndex(), 2);
    EXPECT_NEAR(arrows[1]->Alpha(), Faded(0.0f, lit, 1, delay), 1e-3f);
    EXPECT_EQ(arrows[2]->Alpha(), 0.0f);

    // Arrow 2 lights and the row wraps: every arrow starts its fade to 0 in that frame.
    Run(FramesPerArrow - 1);
    EXPECT_EQ(arrows[2]->Alpha(), 0.0f);
    EXPECT_EQ(arrows[1]->Alpha(), lit);
    Run(1);
    EXPECT_EQ(flashing->CurrentIndex(), 0);
    EXPECT_GT(arrows[2]->Alpha(), 0.0f);
    for (int i : {0, 1})
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(arrows[static_cast<size_t>(i)]->Alpha(), Faded(lit, 0.0f, 1, out), 1e-3f);
    }
    // Opaque (alpha at or above 1) for most of the fade, gone at its end.
    Run(15);
    EXPECT_NEAR(arrows[0]->Alpha(), Faded(lit, 0.0f, 16, out), 1e-3f);
    EXPECT_GT(arrows[0]->Alpha(), 1.0f);
    Run(15);
    EXPECT_NEAR(arrows[1]->Alpha(), Faded(lit, 0.0f, 31, out), 1e-4f);
    EXPECT_LT(arrows[1]->Alpha(), 1.0f);
    Run(1);
    EXPECT_EQ(Alphas()[0], 0.0f);
    EXPECT_EQ(Alphas()[1], 0.0f);

    // Arrow 0 lights again one interval after arrow 2.
    Run(FramesPerArrow - 32); // 31 frames of the fade have passed
    EXPECT_EQ(flashing->CurrentIndex(), 0);
    EXPECT_EQ(arrows[0]->Alpha(), 0.0f);
    Run(1);
    EXPECT_EQ(flashing->CurrentIndex(), 1);
    EXPECT_NEAR(arrows[0]->Alpha(), Faded(0.0f, lit, 1, delay), 1e-3f);
}

TEST_F(UIFlashingArrowsTest, CycleHoldsOnOtherScreensAndGoesOnWhereItStopped)
{
    for (UIType other : {UIType::Pause, UIType::Shop})
    {
        SCOPED_TRACE(game::UIController::Name(other));
        // Part of the way to the next arrow: the timer holds a known remainder.
        Run(50);
        const float timer = flashing->TweenTimer();
        ASSERT_GT(timer, 0.0f);
        const int index = flashing->CurrentIndex();

        ui.controller->PushUI(other);
        Run(130); // the fade already under way runs out on its own
        const std::vector<float> held = Alphas();
        Run(300);
        EXPECT_EQ(flashing->TweenTimer(), timer);
        EXPECT_EQ(flashing->CurrentIndex(), index);
        EXPECT_EQ(Alphas(), held);

        ui.controller->PopUI();
        ASSERT_EQ(ui.controller->ActiveUI(), UIType::MainMenu);
        const int remaining = static_cast<int>(timer / Frame + 0.5f);
        Run(remaining);
        EXPECT_EQ(flashing->CurrentIndex(), index);
        EXPECT_EQ(flashing->TweenTimer(), 0.0f);
        Run(1);
        EXPECT_EQ(flashing->CurrentIndex(), (index + 1) % 3);
        EXPECT_EQ(flashing->TweenTimer(), 2.0f);
    }
}

TEST_F(UIFlashingArrowsTest, TimerRunsOnGameTime)
{
    Run(1);
    struct Case
    {
        float timeScale;
        float expectedDrop; // per frame
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.5f, Frame * 0.5f}, Case{1.0f, Frame}})
    {
        SCOPED_TRACE(c.timeScale);
        platform::Time::SetTimeScale(c.timeScale);
        const float before = flashing->TweenTimer();
        Run(8);
        EXPECT_NEAR(before - flashing->TweenTimer(), 8 * c.expectedDrop, 1e-6f);
    }
    platform::Time::SetTimeScale(1.0f);
}

TEST(UIFlashingArrows, EmptyRowDoesNothing)
{
    test::UIScene ui;
    ui.controller->DisplayUIMainMenu();
    auto& flashing = ui.engine.CreateObject("Arrows").AddComponent<game::UIFlashingArrows>();
    for (int i = 0; i < 300; ++i)
        ui.engine.Step(Frame);
    EXPECT_EQ(flashing.CurrentIndex(), 0);
    EXPECT_EQ(flashing.TweenTimer(), 0.0f);
}
