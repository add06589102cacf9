#include "ui/UIButtonAndroidNativeAnimation.h"

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIObject.h"

#include <gtest/gtest.h>

namespace
{
using platform::Color;
using platform::Vector2;

constexpr float Frame = 0.02f;

// Expected progress of the grow-and-fade after a number of frames of the default ease.
float Grown(int frames, float durationSeconds = 0.5f)
{
    return platform::Evaluate(platform::DefaultEase, static_cast<float>(frames) * Frame / durationSeconds);
}

// A 300 x 100 button on a phone-sized canvas, with its ripple circle as a child image.
class UIButtonAndroidNativeAnimationTest : public testing::Test
{
protected:
    UIButtonAndroidNativeAnimationTest()
    {
        platform::Time::SetTimeScale(1.0f);
        platform::RectTransform& rect = platform::UIObject::Create("Play", canvas);
        rect.SetSizeDelta({300.0f, 100.0f});
        rect.SetAnchoredPosition({100.0f, -200.0f});
        rect.Object().AddComponent<platform::Image>();
        button = &rect.Object().AddComponent<platform::Button>();
        button->OnClick().AddListener([this] { ++clicks; });

        circleRect = &platform::UIObject::Create("Circle", &rect);
        circleRect->SetSizeDelta({400.0f, 400.0f});
        // Somewhere else and visible, so the set-up before the first frame shows.
        circleRect->SetAnchoredPosition({50.0f, 50.0f});
        circle = &circleRect->Object().AddComponent<platform::Image>();

        ripple = &rect.Object().AddComponent<game::UIButtonAndroidNativeAnimation>();
        ripple->SetCircleImage(circle);
        ripple->SetPressedColor(PressedColor);
        engine.Step(Frame);
    }

    ~UIButtonAndroidNativeAnimationTest() override
    {
        platform::Time::SetTimeScale(1.0f);
        platform::Screen::SetSize(1080, 1920);
    }

    // A tap as the input system delivers it: down and up at one pixel, then one frame.
    void Tap(Vector2 pixel)
    {
        platform::EventSystem& events = platform::EventSystem::Current();
        events.PointerDown(0, pixel);
        events.PointerUp(0, pixel);
        engine.Step(Frame);
    }

    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            engine.Step(Frame);
    }

    float CircleScale() const { return circleRect->LocalScale().x; }

    static constexpr Color PressedColor{0.2f, 0.4f, 0.6f, 0.5f};

    platform::Engine engine;
    platform::RectTransform* canvas = &platform::UIObject::CreateCanvas("Canvas", {1080.0f, 1920.0f});
    platform::Button* button = nullptr;
    platform::RectTransform* circleRect = nullptr;
    platform::Image* circle = nullptr;
    game::UIButtonAndroidNativeAnimation* ripple = nullptr;
    int clicks = 0;
};
} // namespace

TEST_F(UIButtonAndroidNativeAnimationTest, CircleStartsHiddenAtTheCentreInThePressedColour)
{
    EXPECT_EQ(circleRect->AnchoredPosition(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(circleRect->LocalScale(), platform::Vector3(0.0f, 0.0f, 0.0f));
    const Color colour = circle->GetColor();
    EXPECT_EQ(colour.r, PressedColor.r);
    EXPECT_EQ(colour.g, PressedColor.g);
    EXPECT_EQ(colour.b, PressedColor.b);
    EXPECT_EQ(colour.a, PressedColor.a);
}

TEST_F(UIButtonAndroidNativeAnimationTest, TapGrowsAndFadesTheCircleFromWhereThePointerWentDown)
{
    // The canvas centre is the button's anchor; the button sits 100 right and 200 below it.
    struct Case
    {
        const char* what;
        Vector2 screenPixels;
        Vector2 tap;
        Vector2 local; // canvas units from the button's centre
    };
    const Case cases[] = {
        {"centre", {1080, 1920}, {640, 760}, {0, 0}},
        {"off centre", {1080, 1920}, {700, 790}, {60, 30}},
        {"lower left", {1080, 1920}, {520, 720}, {-120, -40}},
        // Half the pixels: the canvas scales by 0.5, so a pixel is two canvas units.
        {"scaled canvas", {540, 960}, {350, 395}, {60, 30}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        platform::Screen::SetSize(static_cast<int>(c.screenPixels.x), static_cast<int>(c.screenPixels.y));
        Run(30); // any earlier ripple is over, and the canvas follows the screen
        clicks = 0;

        Tap(c.tap);
        EXPECT_EQ(clicks, 1) << "the tap reached the button";
        EXPECT_NEAR(circleRect->AnchoredPosition().x, c.local.x, 1e-3f);
        EXPECT_NEAR(circleRect->AnchoredPosition().y, c.local.y, 1e-3f);
        // Grown from 0 and faded from full alpha, not from the pressed colour's 0.5.
        EXPECT_NEAR(CircleScale(), Grown(1), 1e-4f);
        EXPECT_NEAR(circle->Alpha(), 1.0f - Grown(1), 1e-4f);
        EXPECT_EQ(circle->GetColor().r, PressedColor.r);
        EXPECT_EQ(circle->GetColor().g, PressedColor.g);
        EXPECT_EQ(circle->GetColor().b, PressedColor.b);

        Run(11);
        EXPECT_NEAR(CircleScale(), Grown(12), 1e-4f);
        EXPECT_NEAR(circle->Alpha(), 1.0f - Grown(12), 1e-4f);
        Run(12);
        EXPECT_LT(CircleScale(), 1.0f) << "one frame before the end";
        EXPECT_GT(circle->Alpha(), 0.0f);
        Run(1);
        EXPECT_EQ(CircleScale(), 1.0f);
        EXPECT_EQ(circle->Alpha(), 0.0f);
        EXPECT_NEAR(circleRect->AnchoredPosition().x, c.local.x, 1e-3f) << "the circle stays where it grew";
    }
}

TEST_F(UIButtonAndroidNativeAnimationTest, RipplePlaysOnRealTimeAndFollowsItsDuration)
{
    struct Case
    {
        float timeScale;
        float durationSeconds;
    };
    for (const Case c : {Case{1.0f, 0.5f}, Case{0.0f, 0.5f}, Case{0.0f, 1.0f}, Case{2.0f, 1.0f}})
    {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", " << c.durationSeconds << " s");
        platform::Time::SetTimeScale(1.0f);
        Run(60);
        ripple->SetAnimationDuration(c.durationSeconds);
        platform::Time::SetTimeScale(c.timeScale);

        Tap({640, 760});
        Run(9);
        EXPECT_NEAR(CircleScale(), Grown(10, c.durationSeconds), 1e-4f);
        EXPECT_NEAR(circle->Alpha(), 1.0f - Grown(10, c.durationSeconds), 1e-4f);
        Run(static_cast<int>(c.durationSeconds / Frame + 0.5f) - 10);
        EXPECT_EQ(CircleScale(), 1.0f);
        EXPECT_EQ(circle->Alpha(), 0.0f);
    }
}

TEST_F(UIButtonAndroidNativeAnimationTest, ButtonThatTakesNoInputShowsNoRipple)
{
    struct Case
    {
        const char* what;
        void (*disable)(platform::Button&);
    };
    const Case cases[] = {
        {"not interactable", [](platform::Button& b) { b.SetInteractable(false); }},
        {"disabled", [](platform::Button& b) { b.SetEnabled(false); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.disable(*button);
        Tap({700, 790});
        Run(5);
        EXPECT_EQ(circleRect->AnchoredPosition(), Vector2(0.0f, 0.0f));
        EXPECT_EQ(CircleScale(), 0.0f);
        EXPECT_EQ(circle->Alpha(), PressedColor.a);
        EXPECT_EQ(clicks, 0);
        button->SetInteractable(true);
        button->SetEnabled(true);
    }
    // Taking input again, the same tap shows it.
    Tap({700, 790});
    EXPECT_GT(CircleScale(), 0.0f);
    EXPECT_NEAR(circleRect->AnchoredPosition().x, 60.0f, 1e-3f);
}

TEST_F(UIButtonAndroidNativeAnimationTest, NewPressStartsAgainFromItsOwnPoint)
{
    Tap({640, 760});
    Run(10);
    ASSERT_GT(CircleScale(), 0.5f);

    Tap({700, 790});
    EXPECT_NEAR(circleRect->AnchoredPosition().x, 60.0f, 1e-3f);
    EXPECT_NEAR(circleRect->AnchoredPosition().y, 30.0f, 1e-3f);
    Run(25);
    EXPECT_EQ(CircleScale(), 1.0f);
    EXPECT_EQ(circle->Alpha(), 0.0f);
}

TEST_F(UIButtonAndroidNativeAnimationTest, HiddenCircleCatchesNoTapsElsewhere)
{
    // Another button far from this one: the circle, scaled to nothing, must not cover it.
    platform::RectTransform& other = platform::UIObject::Create("Other", canvas);
    other.SetAnchoredPosition({-400.0f, -800.0f});
    other.Object().AddComponent<platform::Image>();
    int otherClicks = 0;
    other.Object().AddComponent<platform::Button>().OnClick().AddListener([&otherClicks] { ++otherClicks; });
    engine.Step(Frame);

    Tap({140, 160});
    Run(5);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(CircleScale(), 0.0f);
    EXPECT_EQ(circle->Alpha(), PressedColor.a);
}

TEST(UIButtonAndroidNativeAnimation, WithoutCircleOrButtonAPressDoesNothing)
{
    platform::Engine engine;
    platform::RectTransform& canvas = platform::UIObject::CreateCanvas("Canvas", {1080.0f, 1920.0f});
    platform::RectTransform& bare = platform::UIObject::Create("Bare", &canvas);
    bare.Object().AddComponent<platform::Image>();
    platform::RectTransform& circleRect = platform::UIObject::Create("Circle", &bare);
    auto& circle = circleRect.Object().AddComponent<platform::Image>();
    // A circle but no button, and a button with no circle.
    bare.Object().AddComponent<game::UIButtonAndroidNativeAnimation>().SetCircleImage(&circle);
    platform::RectTransform& noCircle = platform::UIObject::Create("NoCircle", &canvas);
    noCircle.SetAnchoredPosition({0.0f, 400.0f});
    noCircle.Object().AddComponent<platform::Image>();
    noCircle.Object().AddComponent<platform::Button>();
    noCircle.Object().AddComponent<game::UIButtonAndroidNativeAnimation>();
    engine.Step(Frame);
    const int tweensBefore = platform::TweenManager::Current().ActiveTweenCount();

    platform::EventSystem& events = platform::EventSystem::Current();
    for (Vector2 pixel : {Vector2{540, 960}, Vector2{540, 1360}})
    {
        events.PointerDown(0, pixel);
        events.PointerUp(0, pixel);
    }
    engine.Step(Frame);
    EXPECT_EQ(platform::TweenManager::Current().ActiveTweenCount(), tweensBefore);
    EXPECT_EQ(circleRect.LocalScale().x, 0.0f);
}
