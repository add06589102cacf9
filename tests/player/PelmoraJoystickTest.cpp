#include "JoystickScene.h"

#include <cmath>
#include <gtest/gtest.h>

using game::JoystickController;
using game::PelmoraJoystick;
using platform::Vector2;
using Type = PelmoraJoystick::JoystickType;
using Direction = PelmoraJoystick::JoystickDirection;

namespace
{

constexpr float Tolerance = 1e-4f;

void ExpectAxes(const PelmoraJoystick& joystick, float x, float y)
{
    EXPECT_NEAR(joystick.GetXAxis(), x, Tolerance);
    EXPECT_NEAR(joystick.GetYAxis(), y, Tolerance);
}

void ExpectKnobAt(const PelmoraJoystick& joystick, Vector2 offset)
{
    const Vector2 actual = test::JoystickScene::Offset(joystick, *joystick.KnobRectTransform());
    EXPECT_NEAR(actual.x, offset.x, 1e-3f);
    EXPECT_NEAR(actual.y, offset.y, 1e-3f);
}

} // namespace

TEST(PelmoraJoystick, PixelRadiiAreSettingsTimesHalfTheCanvasScaleFactor)
{
    struct Case
    {
        float scaleFactor;
        float expectedKnobPixels;
    };
    const Case cases[] = {{1.0f, 30.0f}, {2.0f, 60.0f}, {3.0f, 90.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "scale factor " << c.scaleFactor);
        test::JoystickScene scene(c.scaleFactor);
        PelmoraJoystick& joystick = scene.AddJoystick(
            [](PelmoraJoystick& j)
            {
                j.SetKnobMovementRadius(60.0f);
                j.SetDeadZoneRadius(20.0f);
                j.SetInputRadius(100.0f);
                j.SetTapRadius(80.0f);
            });
        EXPECT_FLOAT_EQ(joystick.CanvasScaleFactor(), c.scaleFactor);
        EXPECT_FLOAT_EQ(joystick.KnobMovementRadiusInPixels(), c.expectedKnobPixels);
        EXPECT_FLOAT_EQ(joystick.DeadZoneRadiusInPixels(), 20.0f * c.scaleFactor * 0.5f);
        EXPECT_FLOAT_EQ(joystick.InputRadiusInPixels(), 100.0f * c.scaleFactor * 0.5f);
        EXPECT_FLOAT_EQ(joystick.TapRadiusInPixels(), 80.0f * c.scaleFactor * 0.5f);

        // The knob really travels that far and no further (the touch is inside the input radius).
        scene.Press({c.expectedKnobPixels * 1.5f, 0.0f});
        ExpectKnobAt(joystick, {c.expectedKnobPixels, 0.0f});
    }
}

TEST(PelmoraJoystick, AxesFollowTheTouchLinearlyUpToTheKnobRadiusThenHaveUnitLength)
{
    struct Case
    {
        Vector2 touch; // pixels from the base; the knob radius is 60 pixels
        float x;
        float y;
        Vector2 knob;
    };
    const Case cases[] = {
        {{30.0f, 0.0f}, 0.5f, 0.0f, {30.0f, 0.0f}},       {{120.0f, 0.0f}, 1.0f, 0.0f, {60.0f, 0.0f}},
        {{0.0f, -45.0f}, 0.0f, -0.75f, {0.0f, -45.0f}},   {{60.0f, 0.0f}, 1.0f, 0.0f, {60.0f, 0.0f}},
        {{-90.0f, 120.0f}, -0.6f, 0.8f, {-36.0f, 48.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "touch (" << c.touch.x << ", " << c.touch.y << ")");
        test::JoystickScene scene;
        PelmoraJoystick& joystick = scene.AddJoystick();
        scene.Press(c.touch);
        EXPECT_TRUE(joystick.PlayerIsTouchingJoystick());
        EXPECT_TRUE(joystick.HasInput());
        ExpectAxes(joystick, c.x, c.y);
        ExpectKnobAt(joystick, c.knob);
        EXPECT_EQ(joystick.GetJoystickDirection(), Direction::None);

        scene.Lift();
        EXPECT_FALSE(joystick.HasInput());
        ExpectAxes(joystick, 0.0f, 0.0f);
        ExpectKnobAt(joystick, {0.0f, 0.0f});
    }
}

TEST(PelmoraJoystick, OutputShapesAndPadsSnapTheAxes)
{
    struct Case
    {
        Type type;
        Vector2 touch; // knob radius 60 pixels
        float x;
        float y;
        Direction direction;
    };
    const Case cases[] = {
        {Type::DPad, {40.0f, 40.0f}, 0.0f, 1.0f, Direction::Up},    // 45 degrees: vertical wins
        {Type::DPad, {41.0f, 40.0f}, 1.0f, 0.0f, Direction::Right}, // slightly more right than up
        {Type::DPad, {-10.0f, -30.0f}, 0.0f, -1.0f, Direction::Down},
        {Type::DPadBoundless, {-300.0f, 20.0f}, -1.0f, 0.0f, Direction::Left},
        {Type::XPad, {0.0f, 50.0f}, -0.7f, 0.7f, Direction::DiagonalUpLeft}, // a zero axis counts as negative
        {Type::XPad, {30.0f, -5.0f}, 0.7f, -0.7f, Direction::DiagonalDownRight},
        {Type::XPadBoundless, {30.0f, 30.0f}, 0.7f, 0.7f, Direction::DiagonalUpRight},
        {Type::DPadAndXPad, {54.0f, 9.0f}, 1.0f, 0.0f, Direction::Right},            // (0.9, 0.15)
        {Type::DPadAndXPad, {36.0f, 36.0f}, 0.7f, 0.7f, Direction::DiagonalUpRight}, // (0.6, 0.6)
        {Type::DPadAndXpadBoundless, {-24.0f, -30.0f}, -0.7f, -0.7f, Direction::DiagonalDownLeft},
        {Type::DPadAndXpadBoundless, {11.0f, -30.0f}, 0.0f, -1.0f, Direction::Down}, // |x| = 0.183
        {Type::Horizontal, {30.0f, 30.0f}, 0.5f, 0.0f, Direction::None},
        {Type::HorizontalBoundless, {-30.0f, 30.0f}, -0.5f, 0.0f, Direction::None},
        {Type::Vertical, {30.0f, 30.0f}, 0.0f, 0.5f, Direction::None},
        {Type::VerticalBoundless, {30.0f, -30.0f}, 0.0f, -0.5f, Direction::None},
        {Type::Basic, {30.0f, 30.0f}, 0.5f, 0.5f, Direction::None},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << ", touch (" << c.touch.x
                                        << ", " << c.touch.y << ")");
        test::JoystickScene scene;
        PelmoraJoystick& joystick = scene.AddJoystick([&](PelmoraJoystick& j) { j.SetJoystickType(c.type); });
        scene.Press(c.touch);
        ExpectAxes(joystick, c.x, c.y);
        EXPECT_EQ(joystick.GetJoystickDirection(), c.direction);
        ExpectKnobAt(joystick, {c.x * 60.0f, c.y * 60.0f});

        scene.Lift();
        EXPECT_EQ(joystick.GetJoystickDirection(), Direction::None);
    }
}

TEST(PelmoraJoystick, TouchInsideTheDeadZoneHoldsTheJoystickWithoutInput)
{
    test::JoystickScene scene;
    PelmoraJoystick& joystick = scene.AddJoystick([](PelmoraJoystick& j) { j.SetDeadZoneRadius(20.0f); });
    ASSERT_FLOAT_EQ(joystick.DeadZoneRadiusInPixels(), 20.0f);

    scene.Press({10.0f, 0.0f});
    EXPECT_TRUE(joystick.PlayerIsTouchingJoystick());
    EXPECT_TRUE(joystick.KilledByDeadZone());
    EXPECT_FALSE(joystick.HasInput());
    ExpectAxes(joystick, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(joystick.DistanceBetweenTouchAndJoystick(), 0.0f);

    scene.Slide({20.0f, 0.0f}); // on the edge: still inside
    EXPECT_FALSE(joystick.HasInput());

    scene.Slide({30.0f, 0.0f});
    EXPECT_TRUE(joystick.HasInput());
    EXPECT_FALSE(joystick.KilledByDeadZone());
    ExpectAxes(joystick, 0.5f, 0.0f);
}

TEST(PelmoraJoystick, BoundedTypesLetGoBeyondTheInputRadiusBoundlessOnesFollow)
{
    struct Case
    {
        Type type;
        bool touchedAt100;
        float xAt100;
    };
    const Case cases[] = {
        {Type::Basic, false, 0.0f},
        {Type::BasicBoundless, true, 1.0f},
        {Type::DPad, false, 0.0f},
        {Type::DPadBoundless, true, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type));
        test::JoystickScene scene;
        PelmoraJoystick& joystick = scene.AddJoystick(
            [&](PelmoraJoystick& j)
            {
                j.SetJoystickType(c.type);
                j.SetInputRadius(90.0f);
            });
        ASSERT_FLOAT_EQ(joystick.InputRadiusInPixels(), 90.0f);

        scene.Press({90.0f, 0.0f}); // on the edge still counts
        EXPECT_TRUE(joystick.HasInput());
        scene.Slide({100.0f, 0.0f});
        EXPECT_EQ(joystick.PlayerIsTouchingJoystick(), c.touchedAt100);
        EXPECT_EQ(joystick.HasInput(), c.touchedAt100);
        ExpectAxes(joystick, c.xAt100, 0.0f);
        ExpectKnobAt(joystick, {c.xAt100 * 60.0f, 0.0f});
    }
}

TEST(PelmoraJoystick, RestrictedStartNeedsAFirstTouchNearTheBase)
{
    const auto restricted = [](PelmoraJoystick& j)
    {
        j.SetRestrictInputStartToTap(true);
        j.SetTapRadius(90.0f);
    };

    {
        SCOPED_TRACE("lands 200 pixels away, then slides onto the base");
        test::JoystickScene scene;
        PelmoraJoystick& joystick = scene.AddJoystick(restricted);
        scene.Press({200.0f, 0.0f});
        EXPECT_FALSE(joystick.PlayerIsTouchingJoystick());
        for (const Vector2 offset : {Vector2{100.0f, 0.0f}, Vector2{30.0f, 0.0f}, Vector2{0.0f, 20.0f}})
        {
            scene.Slide(offset);
            EXPECT_FALSE(joystick.PlayerIsTouchingJoystick());
            EXPECT_FALSE(joystick.HasInput());
            ExpectAxes(joystick, 0.0f, 0.0f);
        }
        // A second finger that lands near the base does start it.
        scene.Press({0.0f, 30.0f}, 1);
        EXPECT_TRUE(joystick.HasInput());
        ExpectAxes(joystick, 0.0f, 0.5f);
    }
    {
        SCOPED_TRACE("lands within the tap radius, then slides away");
        test::JoystickScene scene;
        PelmoraJoystick& joystick = scene.AddJoystick(restricted);
        scene.Press({80.0f, 0.0f});
        EXPECT_TRUE(joystick.HasInput());
        scene.Slide({-150.0f, 0.0f}); // beyond the tap radius, within the input radius of 180
        EXPECT_TRUE(joystick.HasInput());
        ExpectAxes(joystick, -1.0f, 0.0f);
        scene.Slide({-190.0f, 0.0f}); // beyond the input radius: a bounded type lets go
        EXPECT_FALSE(joystick.PlayerIsTouchingJoystick());
        scene.Slide({-30.0f, 0.0f}); // sliding back does not pick it up again
        EXPECT_FALSE(joystick.PlayerIsTouchingJoystick());
    }
}

TEST(PelmoraJoystick, OptionRulesOfBoundedAndBoundlessTypes)
{
    struct Case
    {
        Type type;
        bool restrict;
        float tapRadius;
        bool snapAfter;
        float tapRadiusAfter;
    };
    // Input radius 180 in every case; snap is asked for in every case.
    const Case cases[] = {
        {Type::Basic, false, 300.0f, false, 180.0f},
        {Type::Basic, true, 300.0f, true, 180.0f},
        {Type::DPad, true, 100.0f, true, 100.0f},
        {Type::BasicBoundless, false, 300.0f, true, 300.0f},
        {Type::XPadBoundless, true, 300.0f, true, 300.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "type " << static_cast<int>(c.type) << ", restrict " << c.restrict);
        test::JoystickScene scene;
        PelmoraJoystick& joystick = scene.AddJoystick(
            [&](PelmoraJoystick& j)
            {
                j.SetJoystickType(c.type);
                j.SetRestrictInputStartToTap(c.restrict);
                j.SetTapRadius(c.tapRadius);
                j.SetSnapJoystickBaseToFirstTouch(true);
            });
        EXPECT_EQ(joystick.BoundlessJoystick(), static_cast<int>(c.type) % 2 == 1);
        EXPECT_EQ(joystick.SnapJoystickBaseToFirstTouch(), c.snapAfter);
        EXPECT_FLOAT_EQ(joystick.TapRadius(), c.tapRadiusAfter);
        EXPECT_EQ(joystick.ShowSnapJoystickBaseToFirstTouch(), c.restrict || joystick.BoundlessJoystick());
    }
}

TEST(PelmoraJoystick, SnapModeMovesTheBaseUnderTheFirstTouchAndHomeAfterwards)
{
    test::JoystickScene scene;
    PelmoraJoystick& joystick = scene.AddJoystick(
        [](PelmoraJoystick& j)
        {
            j.SetRestrictInputStartToTap(true);
            j.SetSnapJoystickBaseToFirstTouch(true);
        });
    const Vector2 home = test::JoystickScene::Home;

    scene.Press({50.0f, 70.0f});
    EXPECT_TRUE(joystick.PlayerIsTouchingJoystick());
    ExpectAxes(joystick, 0.0f, 0.0f);
    EXPECT_EQ(joystick.Transform().Position().XY(), home + Vector2(50.0f, 70.0f));
    ExpectKnobAt(joystick, {0.0f, 0.0f});
    EXPECT_EQ(joystick.OriginalPosition().XY(), home);

    scene.Slide({80.0f, 70.0f}); // 30 pixels right of the moved base
    ExpectAxes(joystick, 0.5f, 0.0f);
    ExpectKnobAt(joystick, {30.0f, 0.0f});

    scene.Lift();
    EXPECT_FALSE(joystick.PlayerIsTouchingJoystick());
    EXPECT_EQ(joystick.Transform().Position().XY(), home);
    ExpectKnobAt(joystick, {0.0f, 0.0f});
}

TEST(PelmoraJoystick, TouchOnAnIgnoredRectangleIsNotJoystickInput)
{
    // The button: 40 x 40 canvas units, so 80 x 80 pixels at scale 2, centred 100 pixels right.
    const Vector2 buttonOffset{100.0f, 0.0f};
    {
        SCOPED_TRACE("without snap mode the joystick keeps the previous frame");
        test::JoystickScene scene;
        platform::RectTransform& button =
            scene.AddRect("Button", test::JoystickScene::Home + buttonOffset, {40.0f, 40.0f});
        PelmoraJoystick& joystick =
            scene.AddJoystick([&](PelmoraJoystick& j) { j.AddIgnoredRectTransform(button); });
        scene.Press({30.0f, 0.0f});
        ExpectAxes(joystick, 0.5f, 0.0f);

        scene.Slide(buttonOffset + Vector2(40.0f, 40.0f)); // the top right corner is on it
        EXPECT_TRUE(joystick.HasInput());
        ExpectAxes(joystick, 0.5f, 0.0f);
        ExpectKnobAt(joystick, {30.0f, 0.0f});

        scene.Slide(buttonOffset + Vector2(0.0f, -40.0f)); // the bottom edge is not
        const float length = std::sqrt(100.0f * 100.0f + 40.0f * 40.0f);
        ExpectAxes(joystick, 100.0f / length, -40.0f / length);
    }
    {
        SCOPED_TRACE("in snap mode the knob centres and the axes drop to zero");
        test::JoystickScene scene;
        platform::RectTransform& button =
            scene.AddRect("Button", test::JoystickScene::Home + buttonOffset, {40.0f, 40.0f});
        PelmoraJoystick& joystick = scene.AddJoystick(
            [&](PelmoraJoystick& j)
            {
                j.SetJoystickType(Type::BasicBoundless);
                j.SetSnapJoystickBaseToFirstTouch(true);
                j.AddIgnoredRectTransform(button);
            });
        scene.Press({0.0f, 0.0f}); // the base snaps onto its own centre
        scene.Slide({30.0f, 0.0f});
        ExpectAxes(joystick, 0.5f, 0.0f);
        scene.Slide(buttonOffset);
        EXPECT_TRUE(joystick.PlayerIsTouchingJoystick());
        ExpectAxes(joystick, 0.0f, 0.0f);
        ExpectKnobAt(joystick, {0.0f, 0.0f});
    }
}

TEST(PelmoraJoystick, MouseDrivesItWhenNoFingerIsDown)
{
    test::JoystickScene scene;
    PelmoraJoystick& joystick = scene.AddJoystick();
    platform::Input::InjectMouse(test::JoystickScene::Home + Vector2(0.0f, -30.0f), 0, true);
    scene.engine.Step(test::JoystickScene::Frame);
    ExpectAxes(joystick, 0.0f, -0.5f);
    platform::Input::InjectMousePosition(test::JoystickScene::Home + Vector2(-60.0f, 0.0f));
    scene.engine.Step(test::JoystickScene::Frame);
    ExpectAxes(joystick, -1.0f, 0.0f);
    platform::Input::InjectMouseButton(0, false);
    scene.engine.Step(test::JoystickScene::Frame);
    EXPECT_FALSE(joystick.PlayerIsTouchingJoystick());
    ExpectAxes(joystick, 0.0f, 0.0f);
}

TEST(PelmoraJoystick, OtherScreensFreezeItAndDisablingResetsIt)
{
    test::JoystickScene scene;
    PelmoraJoystick& joystick = scene.AddJoystick();
    scene.Press({30.0f, 0.0f});
    scene.ui->PushUI(game::UIController::UIType::Pause);
    scene.Slide({0.0f, 60.0f});
    ExpectAxes(joystick, 0.5f, 0.0f); // frozen as it was
    scene.ui->PopUI();
    scene.Slide({0.0f, 60.0f});
    ExpectAxes(joystick, 0.0f, 1.0f);

    joystick.DisableJoystick();
    EXPECT_FALSE(joystick.HasInput());
    ExpectAxes(joystick, 0.0f, 0.0f);
    ExpectKnobAt(joystick, {0.0f, 0.0f});
    scene.Slide({30.0f, 0.0f});
    EXPECT_FALSE(joystick.HasInput());
    ExpectKnobAt(joystick, {0.0f, 0.0f});

    joystick.EnableJoystick();
    scene.Slide({30.0f, 0.0f});
    ExpectAxes(joystick, 0.5f, 0.0f);
}

TEST(JoystickController, ForwardsByIndexAndGivesNoInputOutsideItsList)
{
    test::JoystickScene scene;
    PelmoraJoystick& joystick = scene.AddJoystick();
    JoystickController& controller = scene.AddController(JoystickController::JoystickMode::SingleJoystick);
    ASSERT_EQ(controller.ActiveJoystickCount(), 1);

    scene.Press({30.0f, 30.0f});
    EXPECT_TRUE(controller.HasInput(0));
    EXPECT_NEAR(controller.GetXAxis(0), 0.5f, Tolerance);
    EXPECT_NEAR(controller.GetYAxis(0), 0.5f, Tolerance);
    for (const int index : {-1, 1, 2})
    {
        SCOPED_TRACE(testing::Message() << "index " << index);
        EXPECT_FALSE(controller.HasInput(index));
        EXPECT_EQ(controller.GetXAxis(index), 0.0f);
        EXPECT_EQ(controller.GetYAxis(index), 0.0f);
        EXPECT_EQ(controller.GetJoystickDirection(index), Direction::None);
        controller.DisableJoystick(index);
        EXPECT_TRUE(joystick.JoystickEnabled());
    }
    controller.DisableJoystick(0);
    EXPECT_FALSE(joystick.JoystickEnabled());
    EXPECT_FALSE(controller.HasInput(0));
    controller.EnableJoystick(0);
    EXPECT_TRUE(joystick.JoystickEnabled());
}

TEST(JoystickController, DisabledModeSwitchesItselfOffAndGivesNoInput)
{
    test::JoystickScene scene;
    scene.AddJoystick();
    JoystickController& controller = scene.AddController(JoystickController::JoystickMode::Disabled);
    EXPECT_FALSE(controller.Object().ActiveSelf());
    EXPECT_EQ(controller.ActiveJoystickCount(), 0);
    scene.Press({30.0f, 0.0f});
    EXPECT_FALSE(controller.HasInput(0));
    EXPECT_EQ(controller.GetXAxis(0), 0.0f);
}

TEST(PelmoraJoystick, KeepsWorkingWhenItsKnobIsRemoved)
{
    test::JoystickScene scene;
    PelmoraJoystick& joystick = scene.AddJoystick();
    ASSERT_NE(joystick.KnobRectTransform(), nullptr);
    platform::GameObject::Destroy(&joystick.KnobRectTransform()->Object());
    scene.engine.Step(test::JoystickScene::Frame);

    EXPECT_EQ(joystick.KnobRectTransform(), nullptr);
    scene.Press({30.0f, 0.0f});
    ExpectAxes(joystick, 0.5f, 0.0f);
    scene.Lift();
    ExpectAxes(joystick, 0.0f, 0.0f);
}
