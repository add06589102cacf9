#include "platform/tween/Ease.h"

#include <cmath>
#include <gtest/gtest.h>

namespace platform
{
namespace
{
struct Family
{
    const char* name;
    Ease in;
    Ease out;
    Ease inOut;
    bool overshoots;
};

const Family families[] = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine, false},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, false},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, false},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, false},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, false},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, false},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, false},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack, true},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, true},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, false},
};
} // namespace

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndMeetsItsEndsContinuously)
{
    for (int i = 0; i < EaseCount; ++i)
    {
        const Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(testing::Message() << "ease " << i);
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
        // Just inside the ends the curve must already be close to them: a wrong constant in a
        // piecewise or exponential formula shows up as a jump here.
        EXPECT_NEAR(Evaluate(ease, 1e-6f), 0.0f, 2e-3f);
        EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-6f), 1.0f, 2e-3f);
    }
}

TEST(Ease, MidpointsMatchTheClosedForms)
{
    const float pi = 3.14159265358979f;
    const float s = 1.70158f;
    struct Case
    {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.25f, 1.0f - 0.75f * 0.75f},
        {Ease::InOutCubic, 0.25f, 4.0f * 0.25f * 0.25f * 0.25f},
        {Ease::InOutCubic, 0.75f, 1.0f - 4.0f * 0.25f * 0.25f * 0.25f},
        {Ease::OutSine, 0.3f, std::sin(0.3f * pi / 2.0f)},
        {Ease::InOutSine, 0.2f, (1.0f - std::cos(0.2f * pi)) / 2.0f},
        {Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
        {Ease::OutCirc, 0.5f, std::sqrt(1.0f - 0.25f)},
        {Ease::OutBack, 0.5f, 1.0f + (s + 1.0f) * -0.125f + s * 0.25f},
        {Ease::InBack, 0.5f, (s + 1.0f) * 0.125f - s * 0.25f},
        {Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
        {Ease::OutElastic, 0.1f, std::pow(2.0f, -1.0f) * std::sin((1.0f - 0.75f) * 2.0f * pi / 3.0f) + 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, InIsTheMirrorOfOutAndInOutIsPointSymmetric)
{
    for (const Family& f : families)
    {
        SCOPED_TRACE(f.name);
        for (int k = 1; k < 20; ++k)
        {
            const float t = static_cast<float>(k) / 20.0f;
            EXPECT_NEAR(Evaluate(f.in, t), 1.0f - Evaluate(f.out, 1.0f - t), 1e-5f) << "t " << t;
            EXPECT_NEAR(Evaluate(f.inOut, t) + Evaluate(f.inOut, 1.0f - t), 1.0f, 1e-5f) << "t " << t;
            // Back and Elastic use their own overshoot and period in the InOut form.
            if (!f.overshoots)
            {
                EXPECT_NEAR(Evaluate(f.inOut, t / 2.0f), Evaluate(f.in, t) / 2.0f, 1e-5f) << "t " << t;
            }
        }
    }
}

TEST(Ease, PlainCurvesRiseSteadilyAndOvershootingOnesLeaveTheRange)
{
    for (const Family& f : families)
    {
        SCOPED_TRACE(f.name);
        float previous = 0.0f;
        float low = 0.0f;
        float high = 1.0f;
        bool monotonic = true;
        for (int k = 1; k <= 200; ++k)
        {
            const float value = Evaluate(f.out, static_cast<float>(k) / 200.0f);
            monotonic = monotonic && value >= previous - 1e-6f;
            low = std::min(low, value);
            high = std::max(high, value);
            previous = value;
        }
        if (f.overshoots)
        {
            EXPECT_GT(high, 1.01f);
        }
        else if (f.out != Ease::OutBounce)
        {
            EXPECT_TRUE(monotonic);
        }
        if (!f.overshoots)
        {
            EXPECT_GE(low, 0.0f);
            EXPECT_LE(high, 1.0f);
        }
    }
}

} // namespace platform
