#include "UITestScene.h"

#include <cmath>
#include <limits>

using namespace platform;

TEST(CanvasScaler, ScaleBlendsWidthAndHeightRatios)
{
    struct Case
    {
        Vector2 screen;
        Vector2 reference;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1080, 1920}, {320, 480}, 0.0f, 1080.0f / 320.0f},
        {{1080, 1920}, {320, 480}, 1.0f, 1920.0f / 480.0f},
        {{1080, 1920}, {320, 480}, 0.5f, std::sqrt((1080.0f / 320.0f) * (1920.0f / 480.0f))},
        {{1080, 1920}, {480, 320}, 0.5f, std::sqrt((1080.0f / 480.0f) * (1920.0f / 320.0f))},
        {{1920, 1080}, {320, 480}, 0.5f, std::sqrt((1920.0f / 320.0f) * (1080.0f / 480.0f))},
        {{640, 960}, {320, 480}, 0.5f, 2.0f},
        {{320, 480}, {320, 480}, 0.25f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << "x" << c.screen.y << " reference "
                                        << c.reference.x << "x" << c.reference.y << " match " << c.match);
        EXPECT_NEAR(CanvasScaler::ScaleWithScreenSize(c.screen, c.reference, c.match), c.expected, 1e-4f);
    }
}

TEST(CanvasScaler, HalfMatchGivesTheSameScaleForEitherOrientationOfTheReference)
{
    const Vector2 screen{1080, 2340};
    EXPECT_NEAR(CanvasScaler::ScaleWithScreenSize(screen, {480, 320}, 0.5f),
                CanvasScaler::ScaleWithScreenSize(screen, {320, 480}, 0.5f), 1e-5f);
}

TEST_F(UITestScene, CanvasCoversTheScreenInCanvasUnits)
{
    Screen::SetSize(1080, 1920);
    CanvasScaler& scaler = *canvas.Object().GetComponent<CanvasScaler>();
    scaler.SetReferenceResolution({540, 960});
    Canvas& c = *canvas.Object().GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(c.ScaleFactor(), 2.0f);
    EXPECT_EQ(c.Size(), (Vector2{540, 960}));
    EXPECT_EQ(canvas.ScreenRect(), (Rect{0, 0, 1080, 1920}));

    // The screen turns: the canvas follows at its next refresh.
    Screen::SetSize(1920, 1080);
    engine.Step(0.02f);
    EXPECT_EQ(canvas.ScreenRect(), (Rect{0, 0, 1920, 1080}));
}

TEST_F(UITestScene, ScalerRefusesAnEmptyReferenceResolution)
{
    CanvasScaler& scaler = *canvas.Object().GetComponent<CanvasScaler>();
    const Vector2 before = scaler.ReferenceResolution();
    scaler.SetReferenceResolution({0, 480});
    EXPECT_EQ(scaler.ReferenceResolution(), before);
    EXPECT_TRUE(std::isfinite(canvas.Object().GetComponent<Canvas>()->ScaleFactor()));
}

TEST_F(UITestScene, ScalerKeepsItsScaleFiniteWhateverItIsGiven)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vector2 resolutions[] = {{nan, 480}, {320, nan}, {inf, 480}, {320, inf}, {-1, -1}};
    CanvasScaler& scaler = *canvas.Object().GetComponent<CanvasScaler>();
    const Canvas& c = *canvas.Object().GetComponent<Canvas>();
    for (const Vector2& resolution : resolutions)
    {
        SCOPED_TRACE(testing::Message() << resolution.x << " x " << resolution.y);
        const Vector2 before = scaler.ReferenceResolution();
        scaler.SetReferenceResolution(resolution);
        EXPECT_EQ(scaler.ReferenceResolution(), before);
        EXPECT_TRUE(std::isfinite(c.ScaleFactor()));
    }
    for (const float match : {nan, inf, -inf})
    {
        SCOPED_TRACE(testing::Message() << "match " << match);
        scaler.SetMatchWidthOrHeight(match);
        EXPECT_GE(scaler.MatchWidthOrHeight(), 0.0f);
        EXPECT_LE(scaler.MatchWidthOrHeight(), 1.0f);
        EXPECT_TRUE(std::isfinite(c.ScaleFactor()));
        EXPECT_TRUE(std::isfinite(c.Size().x));
    }
    for (const float factor : {nan, inf})
    {
        SCOPED_TRACE(testing::Message() << "constant factor " << factor);
        const float before = scaler.ConstantScaleFactor();
        scaler.SetConstantScaleFactor(factor);
        EXPECT_EQ(scaler.ConstantScaleFactor(), before);
    }
}
