#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "ui/TransformPunchScaleAnimator.h"
#include "ui/TransformScaleAnimator.h"
#include "ui/TransformWorldPositionAnimator.h"
#include "ui/UIImageColorAnimator.h"
#include "ui/UIImageSpriteAnimator.h"
#include "ui/UIRectTransformAnchoredPositionAnimator.h"
#include "ui/UIRectTransformDoubleScaleAnimator.h"
#include "ui/UIRectTransformPunchScaleAnimator.h"
#include "ui/UIRectTransformRotationAnimator.h"
#include "ui/UIRectTransformScaleAnimator.h"
#include "ui/UIRectTransformSizeDeltaAnimator.h"
#include "ui/UITextAlphaAnimator.h"
#include "ui/UITextColorAnimator.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using platform::Color;
using platform::Vector2;
using platform::Vector3;

constexpr float FrameSeconds = 0.01f;
constexpr float AtRest = 1e-4f;

// One member on a fresh object, and how far its target is from the state captured at creation.
struct Built
{
    game::TweenAnimator* animator = nullptr;
    std::function<float()> distanceFromSource;
};

struct Member
{
    const char* name;
    float cycleWaitSeconds; // with default settings
    // Builds the member on the object; the object's state is set first, away from the defaults,
    // so a restore to "1" or "white" would be caught.
    std::function<Built(platform::RectTransform& rect)> build;
};

platform::SpriteRef MakeSprite(const char* path)
{
    return std::make_shared<const platform::Sprite>(platform::Sprite{path, {10.0f, 10.0f}, 100.0f});
}

float Distance(Color a, Color b)
{
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a);
}

float AngleDistance(float a, float b)
{
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

template <class T> Built ScaleMember(platform::RectTransform& rect)
{
    const Vector3 source{2.0f, 0.5f, 3.0f};
    rect.SetLocalScale(source);
    auto& animator = rect.Object().AddComponent<T>();
    return {&animator, [&rect, source] { return (rect.LocalScale() - source).Magnitude(); }};
}

template <class T> Built ColorMember(platform::RectTransform& rect)
{
    const Color source{0.2f, 0.8f, 0.4f, 0.9f};
    auto& graphic = rect.Object().AddComponent<T>();
    graphic.SetColor(source);
    auto& animator =
        rect.Object()
            .template AddComponent<std::conditional_t<
                std::is_same_v<T, platform::Image>, game::UIImageColorAnimator, game::UITextColorAnimator>>();
    return {&animator, [&graphic, source] { return Distance(graphic.GetColor(), source); }};
}

const std::vector<Member>& Members()
{
    static const std::vector<Member> members = {
        {"TransformPunchScaleAnimator", 1.45f, ScaleMember<game::TransformPunchScaleAnimator>},
        {"UIRectTransformPunchScaleAnimator", 1.45f, ScaleMember<game::UIRectTransformPunchScaleAnimator>},
        {"TransformScaleAnimator", 1.8f, ScaleMember<game::TransformScaleAnimator>},
        {"UIRectTransformScaleAnimator", 1.8f, ScaleMember<game::UIRectTransformScaleAnimator>},
        {"UIRectTransformDoubleScaleAnimator", 1.65f, ScaleMember<game::UIRectTransformDoubleScaleAnimator>},
        {"UIRectTransformRotationAnimator", 1.8f,
         [](platform::RectTransform& rect)
         {
             rect.Transform().SetEulerAngles({0.0f, 0.0f, 100.0f});
             auto& animator = rect.Object().AddComponent<game::UIRectTransformRotationAnimator>();
             return Built{&animator,
                          [&rect] { return AngleDistance(rect.Transform().EulerAngles().z, 100.0f); }};
         }},
        {"UIRectTransformSizeDeltaAnimator", 1.8f,
         [](platform::RectTransform& rect)
         {
             rect.SetSizeDelta({40.0f, 70.0f});
             auto& animator = rect.Object().AddComponent<game::UIRectTransformSizeDeltaAnimator>();
             return Built{&animator, [&rect] {
                              return (rect.SizeDelta() - Vector2{40.0f, 70.0f}).Magnitude();
                          }};
         }},
        {"UIImageColorAnimator", 1.8f, ColorMember<platform::Image>},
        {"UITextColorAnimator", 1.8f, ColorMember<platform::Text>},
        {"UITextAlphaAnimator", 1.8f,
         [](platform::RectTransform& rect)
         {
             auto& text = rect.Object().AddComponent<platform::Text>();
             text.SetColor({0.1f, 0.2f, 0.3f, 0.8f});
             auto& animator = rect.Object().AddComponent<game::UITextAlphaAnimator>();
             return Built{&animator, [&text] { return Distance(text.GetColor(), {0.1f, 0.2f, 0.3f, 0.8f}); }};
         }},
        {"UIImageSpriteAnimator", 1.8f,
         [](platform::RectTransform& rect)
         {
             auto& image = rect.Object().AddComponent<platform::Image>();
             platform::SpriteRef source = MakeSprite("own.svg");
             image.SetSprite(source);
             auto& animator = rect.Object().AddComponent<game::UIImageSpriteAnimator>();
             animator.SetAnimationSprite(MakeSprite("blink.svg"));
             return Built{&animator, [&image, source] { return image.GetSprite() == source ? 0.0f : 1.0f; }};
         }},
    };
    return members;
}

class TweenAnimatorTest : public testing::Test
{
protected:
    TweenAnimatorTest() { platform::Time::SetTimeScale(1.0f); }
    ~TweenAnimatorTest() override { platform::Time::SetTimeScale(1.0f); }

    Built Build(const Member& member)
    {
        platform::RectTransform& rect = platform::UIObject::Create(member.name, canvas);
        restSeconds = 1.0f;
        return member.build(rect);
    }

    void Run(float seconds, const std::function<void()>& eachFrame = {})
    {
        const int frames = static_cast<int>(std::lround(seconds / FrameSeconds));
        for (int i = 0; i < frames; ++i)
        {
            engine.Step(FrameSeconds);
            if (eachFrame)
                eachFrame();
        }
    }

    // The times at which the target leaves its source state after resting there for a while:
    // one per cycle (a punch passes through its start value mid-cycle, which is not a rest).
    std::vector<float> Departures(const Built& built, float seconds)
    {
        std::vector<float> departures;
        float now = 0.0f;
        Run(seconds,
            [&]
            {
                now += FrameSeconds;
                if (built.distanceFromSource() <= AtRest)
                {
                    restSeconds += FrameSeconds;
                    return;
                }
                if (restSeconds >= 0.15f)
                    departures.push_back(now);
                restSeconds = 0.0f;
            });
        return departures;
    }

    platform::Engine engine;
    float restSeconds = 1.0f; // how long the target has been at its source state, across calls
    platform::RectTransform* canvas = &platform::UIObject::CreateCanvas("Canvas", {1080.0f, 1920.0f});
};
} // namespace

TEST_F(TweenAnimatorTest, EveryMemberRepeatsAtItsCycleWaitAndIgnoresASecondStart)
{
    for (const Member& member : Members())
    {
        SCOPED_TRACE(member.name);
        const Built built = Build(member);
        EXPECT_NEAR(built.animator->CycleWaitSeconds(), member.cycleWaitSeconds, 1e-5f);
        built.animator->SetAnimateOnStart(true);
        std::vector<float> departures = Departures(built, 0.5f);
        // In the middle of the first cycle: neither a restart nor a shortened cycle.
        built.animator->StartAnimation();
        EXPECT_TRUE(built.animator->Animating());
        const std::vector<float> later = Departures(built, 4.0f * member.cycleWaitSeconds);
        for (float t : later)
            departures.push_back(t + 0.5f);
        ASSERT_GE(departures.size(), 4u);
        const float first = departures.front();
        for (size_t i = 1; i < departures.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "cycle " << i);
            EXPECT_NEAR(departures[i] - departures[i - 1], member.cycleWaitSeconds, 1.5f * FrameSeconds);
        }
        // Sprite blinks show from the second tween length on; every other member moves at once.
        EXPECT_LE(first, std::string(member.name) == "UIImageSpriteAnimator" ? 0.4f + 2.0f * FrameSeconds
                                                                             : 2.0f * FrameSeconds);
    }
}

TEST_F(TweenAnimatorTest, StopInTheMiddleOfACyclePutsTheSourceStateBackAtTheNextUpdate)
{
    for (const Member& member : Members())
    {
        SCOPED_TRACE(member.name);
        const Built built = Build(member);
        built.animator->StartAnimation();
        Run(0.3f);
        if (std::string(member.name) == "UIImageSpriteAnimator")
            Run(0.3f); // into the blink
        EXPECT_GT(built.distanceFromSource(), AtRest) << "the cycle should be under way";
        built.animator->StopAnimation();
        EXPECT_FALSE(built.animator->Animating());
        Run(0.02f);
        EXPECT_LE(built.distanceFromSource(), 1e-5f);
        // The routine is gone: no later cycle moves it.
        float furthest = 0.0f;
        Run(4.0f, [&] { furthest = std::max(furthest, built.distanceFromSource()); });
        EXPECT_LE(furthest, 1e-5f);
    }
}

TEST_F(TweenAnimatorTest, NonRepeatingMemberPlaysOneCycleAfterItsDelayThenStopsItself)
{
    for (const Member& member : Members())
    {
        SCOPED_TRACE(member.name);
        const Built built = Build(member);
        auto* timed = dynamic_cast<game::TimedTweenAnimator*>(built.animator);
        ASSERT_NE(timed, nullptr);
        timed->SetRepeat(false);
        timed->SetStartDelay(0.5f);
        timed->StartAnimation();
        Run(0.45f);
        EXPECT_LE(built.distanceFromSource(), AtRest) << "still in the start delay";
        const float wait = member.cycleWaitSeconds;
        const std::vector<float> departures = Departures(built, wait + 0.1f);
        EXPECT_EQ(departures.size(), 1u);
        EXPECT_FALSE(timed->Animating());
        EXPECT_LE(built.distanceFromSource(), 1e-5f);
        EXPECT_TRUE(Departures(built, 2.0f * wait).empty());

        timed->StartAnimation();
        EXPECT_TRUE(timed->Animating());
        EXPECT_EQ(Departures(built, 2.0f * wait + 0.5f).size(), 1u);
        EXPECT_FALSE(timed->Animating());
    }
}

TEST_F(TweenAnimatorTest, OnlyMembersThatAnimateOnPauseMoveWhileTheClockIsStopped)
{
    for (const bool animateOnPause : {false, true})
    {
        for (const Member& member : Members())
        {
            SCOPED_TRACE(testing::Message()
                         << member.name << (animateOnPause ? " on pause" : " on game time"));
            const Built built = Build(member);
            built.animator->SetAnimateOnPause(animateOnPause);
            auto* timed = dynamic_cast<game::TimedTweenAnimator*>(built.animator);
            timed->SetStartDelay(0.2f);
            platform::Time::SetTimeScale(0.0f);
            built.animator->StartAnimation();
            float furthest = 0.0f;
            Run(1.0f, [&] { furthest = std::max(furthest, built.distanceFromSource()); });
            if (animateOnPause)
                EXPECT_GT(furthest, AtRest);
            else
                EXPECT_LE(furthest, AtRest);
            platform::Time::SetTimeScale(1.0f);
            built.animator->StopAnimation();
            Run(0.02f);
        }
    }
}

TEST_F(TweenAnimatorTest, StopBeforeAnyStartDoesNothing)
{
    for (const Member& member : Members())
    {
        SCOPED_TRACE(member.name);
        const Built built = Build(member);
        built.animator->StopAnimation();
        Run(0.5f);
        EXPECT_FALSE(built.animator->Animating());
        EXPECT_LE(built.distanceFromSource(), AtRest);
    }
}

TEST_F(TweenAnimatorTest, ScaleMemberKeepsItsZScaleAndPeaksAtTheAnimationScale)
{
    platform::RectTransform& rect = platform::UIObject::Create("Pulse", canvas);
    rect.SetLocalScale({1.0f, 1.0f, 0.7f});
    auto& animator = rect.Object().AddComponent<game::UIRectTransformScaleAnimator>();
    animator.SetAnimateOnStart(true);
    Vector3 peak{};
    Run(1.8f,
        [&]
        {
            EXPECT_EQ(rect.LocalScale().z, 0.7f);
            if (rect.LocalScale().x > peak.x)
                peak = rect.LocalScale();
        });
    EXPECT_NEAR(peak.x, 1.04f, 1e-4f);
    EXPECT_NEAR(peak.y, 1.04f, 1e-4f);
}

namespace
{
// Two markers under a moved parent, so a marker's local position differs from its world one.
struct WaypointScene
{
    platform::RectTransform* object;
    platform::RectTransform* first;
    platform::RectTransform* second;
};
} // namespace

TEST_F(TweenAnimatorTest, WaypointMembersWalkTheLegsOnceThenSnapToTheFirstMarker)
{
    struct Case
    {
        const char* name;
        bool world;
    };
    for (const Case c : {Case{"world", true}, Case{"anchored", false}})
    {
        SCOPED_TRACE(c.name);
        platform::RectTransform& markers = platform::UIObject::Create("Markers", canvas);
        markers.SetAnchoredPosition({300.0f, 300.0f});
        platform::RectTransform& first = platform::UIObject::Create("First", &markers);
        first.SetAnchoredPosition({10.0f, 20.0f});
        platform::RectTransform& second = platform::UIObject::Create("Second", &markers);
        second.SetAnchoredPosition({-50.0f, 80.0f});
        platform::RectTransform& walker = platform::UIObject::Create("Walker", canvas);

        std::vector<game::WaypointData> legs(2);
        legs[0].Position = first.Object().SelfRef();
        legs[1].Position = second.Object().SelfRef();
        legs[1].DelayUntilStart = 0.5f;
        legs[1].Duration = 2.0f;

        game::WaypointAnimator* animator = nullptr;
        std::function<Vector2()> where;
        std::function<Vector2(platform::RectTransform&)> markerPoint;
        if (c.world)
        {
            animator = &walker.Object().AddComponent<game::TransformWorldPositionAnimator>();
            where = [&walker] { return walker.Transform().Position().XY(); };
            markerPoint = [](platform::RectTransform& m) { return m.Transform().LocalPosition().XY(); };
        }
        else
        {
            animator = &walker.Object().AddComponent<game::UIRectTransformAnchoredPositionAnimator>();
            where = [&walker] { return walker.AnchoredPosition(); };
            markerPoint = [](platform::RectTransform& m) { return m.AnchoredPosition(); };
        }
        animator->SetWaypoints(legs);
        animator->SetRepeat(false);
        EXPECT_NEAR(animator->CycleWaitSeconds(), 3.5f, 1e-6f);
        const Vector2 a = markerPoint(first);
        const Vector2 b = markerPoint(second);
        ASSERT_GT((a - b).Magnitude(), 10.0f);

        animator->StartAnimation();
        Run(1.0f);
        EXPECT_NEAR((where() - a).Magnitude(), 0.0f, 1e-3f);
        Run(0.5f);
        EXPECT_NEAR((where() - a).Magnitude(), 0.0f, 1e-3f) << "the second leg's pause";
        Run(1.0f);
        EXPECT_NEAR((where() - (a + b) * 0.5f).Magnitude(), 0.0f, 0.5f) << "half way, linear";
        Run(0.98f);
        EXPECT_LT((where() - b).Magnitude(), 1.0f);
        EXPECT_TRUE(animator->Animating());
        Run(0.04f);
        EXPECT_FALSE(animator->Animating());
        EXPECT_NEAR((where() - a).Magnitude(), 0.0f, 1e-3f);
    }
}
