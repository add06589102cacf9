#include "platform/tween/TweenManager.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace platform
{
namespace
{
constexpr float Frame = 0.02f;

class TweenFixture : public testing::Test
{
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override
    {
        Time::SetTimeScale(1.0f);
        Log::SetConsoleEnabled(true);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.Step(Frame);
    }

    Engine engine;
    TweenManager& tweens = engine.System<TweenManager>();
};

// Switches programmer-error asserts off for a test that checks a refusal.
struct QuietProgrammerErrors
{
    QuietProgrammerErrors() { SetProgrammerErrorsAssert(false); }
    ~QuietProgrammerErrors() { SetProgrammerErrorsAssert(true); }
};
} // namespace

using TweenManagerTest = TweenFixture;

TEST_F(TweenManagerTest, FloatTweenFollowsItsEaseAndLandsExactlyOnTheEnd)
{
    float linear = 0.0f;
    float eased = 0.0f;
    float awkward = 0.1f; // 0.1 + (0.3 - 0.1) is not 0.3 in floats
    tweens.To(Unowned, &linear, 10.0f, 1.0f).SetEase(Ease::Linear);
    tweens.To(Unowned, &eased, 10.0f, 1.0f).SetEase(Ease::OutQuad);
    tweens.To(Unowned, &awkward, 0.3f, 0.5f).SetEase(Ease::InOutSine);

    Frames(25); // 0.5 s
    EXPECT_NEAR(linear, 5.0f, 1e-3f);
    EXPECT_NEAR(eased, 10.0f * Evaluate(Ease::OutQuad, 0.5f), 1e-3f);
    EXPECT_EQ(awkward, 0.3f);
    Frames(25);
    EXPECT_EQ(linear, 10.0f);
    EXPECT_EQ(eased, 10.0f);
    EXPECT_EQ(tweens.ActiveTweenCount(), 0);
}

TEST_F(TweenManagerTest, OvershootingEasesPassTheEndOfEveryValueKindOnTheWay)
{
    float single = 0.0f;
    Vector2 pair{};
    Color colour{0.0f, 0.0f, 0.0f, 0.0f};
    tweens.To(Unowned, &single, 1.0f, 1.0f).SetEase(Ease::OutBack);
    tweens.To(Unowned, &pair, Vector2{1.0f, 1.0f}, 1.0f).SetEase(Ease::OutBack);
    tweens.To(Unowned, &colour, Color{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f).SetEase(Ease::OutBack);
    Frames(30); // 0.6 s: OutBack is past 1 here
    ASSERT_GT(Evaluate(Ease::OutBack, 0.6f), 1.0f);
    EXPECT_NEAR(single, Evaluate(Ease::OutBack, 0.6f), 1e-4f);
    EXPECT_NEAR(pair.x, Evaluate(Ease::OutBack, 0.6f), 1e-4f);
    EXPECT_NEAR(colour.r, Evaluate(Ease::OutBack, 0.6f), 1e-4f);
    Frames(20);
    EXPECT_EQ(pair, (Vector2{1.0f, 1.0f}));
    EXPECT_EQ(colour, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(TweenManagerTest, DelayedTweenHoldsAndReadsItsStartWhenTheDelayEnds)
{
    float value = 0.0f;
    tweens.To(Unowned, &value, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(10); // 0.2 s: still waiting
    EXPECT_EQ(value, 0.0f);
    value = 4.0f; // changed during the delay: the tween starts from here
    Frames(15);   // 0.5 s: starts now
    EXPECT_NEAR(value, 4.0f, 1e-3f);
    Frames(25); // half way
    EXPECT_NEAR(value, 7.0f, 1e-3f);
    Frames(25);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenManagerTest, CompletionCallbackRunsOnceAfterTheEndValue)
{
    float value = 0.0f;
    int calls = 0;
    float seen = -1.0f;
    const TweenHandle handle = tweens.To(Unowned, &value, 2.0f, 0.1f)
                                   .OnComplete(
                                       [&]
                                       {
                                           ++calls;
                                           seen = value;
                                       });
    Frames(4);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(tweens.IsActive(handle));
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 2.0f);
    EXPECT_FALSE(tweens.IsActive(handle));
    Frames(20);
    tweens.Kill(handle, true);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenManagerTest, KillLeavesTheValueOrCompletesIt)
{
    struct Case
    {
        const char* name;
        bool complete;
        float delay;
        float expected;
        int callbacks;
    };
    const Case cases[] = {
        {"kill half way", false, 0.0f, 5.0f, 0},
        {"complete half way", true, 0.0f, 10.0f, 1},
        {"kill while delayed", false, 1.0f, 3.0f, 0},
        {"complete while delayed", true, 1.0f, 10.0f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        float value = 0.0f;
        int callbacks = 0;
        Tween tween = tweens.To(Unowned, &value, 10.0f, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetDelay(c.delay)
                          .OnComplete([&] { ++callbacks; });
        Frames(25);
        if (c.delay > 0.0f)
            value = 3.0f;
        tween.Kill(c.complete);
        EXPECT_NEAR(value, c.expected, 1e-3f);
        EXPECT_FALSE(tween.IsActive());
        Frames(50);
        EXPECT_NEAR(value, c.expected, 1e-3f);
        EXPECT_EQ(callbacks, c.callbacks);
    }
}

TEST_F(TweenManagerTest, StaleHandleNeitherSeesNorKillsTheTweenThatReusedItsSlot)
{
    float first = 0.0f;
    float second = 0.0f;
    const TweenHandle old = tweens.To(Unowned, &first, 1.0f, 0.02f);
    Frames(1);
    ASSERT_FALSE(tweens.IsActive(old));

    const TweenHandle fresh = tweens.To(Unowned, &second, 1.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(fresh.index, old.index); // the slot was reused, so only the generation tells them apart
    EXPECT_NE(fresh.generation, old.generation);
    EXPECT_FALSE(tweens.IsActive(old));
    tweens.Kill(old, true);
    EXPECT_TRUE(tweens.IsActive(fresh));
    EXPECT_EQ(second, 0.0f);
    tweens.Kill(TweenHandle{}, true);
    EXPECT_TRUE(tweens.IsActive(fresh));
}

TEST_F(TweenManagerTest, HandlesFollowTheirTweensWhenEndedOnesAreSqueezedOut)
{
    constexpr int count = 300;
    std::vector<float> values(count, 0.0f);
    std::vector<TweenHandle> handles;
    for (int i = 0; i < count; ++i)
    {
        const float duration = i % 3 == 0 ? 1.0f : Frame; // two in three end on the first frame
        handles.push_back(
            tweens.To(Unowned, &values[static_cast<size_t>(i)], static_cast<float>(i + 1), duration));
    }
    Frames(2); // the ended ones are squeezed out of the arrays
    std::vector<float> later(50, 0.0f);
    std::vector<TweenHandle> laterHandles;
    for (int i = 0; i < 50; ++i)
        laterHandles.push_back(
            tweens.To(Unowned, &later[static_cast<size_t>(i)], -static_cast<float>(i + 1), 1.0f));
    Frames(1);
    ASSERT_EQ(tweens.ActiveTweenCount(), count / 3 + 50);
    for (int i = 0; i < count; i += 3)
    {
        SCOPED_TRACE(testing::Message() << "tween " << i);
        ASSERT_TRUE(tweens.IsActive(handles[static_cast<size_t>(i)]));
        tweens.Kill(handles[static_cast<size_t>(i)], true);
        EXPECT_EQ(values[static_cast<size_t>(i)], static_cast<float>(i + 1));
    }
    for (int i = 0; i < 50; ++i)
    {
        SCOPED_TRACE(testing::Message() << "later tween " << i);
        EXPECT_TRUE(tweens.IsActive(laterHandles[static_cast<size_t>(i)]));
        EXPECT_LT(later[static_cast<size_t>(i)], 0.0f);
        EXPECT_GT(later[static_cast<size_t>(i)], -static_cast<float>(i + 1));
    }
    Frames(60);
    EXPECT_EQ(later[49], -50.0f);
    EXPECT_EQ(tweens.ActiveTweenCount(), 0);
}

TEST_F(TweenManagerTest, ScaledTweenStandsStillAtTimeScaleZeroWhileUnscaledRuns)
{
    float scaled = 0.0f;
    float unscaled = 0.0f;
    tweens.To(Unowned, &scaled, 1.0f, 0.5f).SetEase(Ease::Linear);
    tweens.To(Unowned, &unscaled, 1.0f, 0.5f).SetEase(Ease::Linear).SetUnscaled();
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.4f, 1e-3f);
    Frames(15);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    Time::SetTimeScale(1.0f);
    Frames(25);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenManagerTest, TweenOfADestroyedObjectIsNeverTouchedAgain)
{
    GameObject& object = engine.CreateObject("Panel");
    int writes = 0;
    Vector2 size{0.0f, 0.0f};
    Tween tween = tweens
                      .To(
                          Unowned, [&] { return size; },
                          [&](Vector2 v)
                          {
                              ++writes;
                              size = v;
                          },
                          Vector2{100.0f, 50.0f}, 1.0f)
                      .SetTarget(object);
    Tween move = tweens.Move(Unowned, object.Transform(), Vector3{5.0f, 0.0f, 0.0f}, 1.0f);
    Frames(5);
    ASSERT_GT(writes, 0);
    GameObject::Destroy(&object); // takes effect at the end of the frame
    Frames(1);
    const int writesAtDestroy = writes;
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(move.IsActive());
    Frames(60);
    EXPECT_EQ(writes, writesAtDestroy);
    EXPECT_EQ(tweens.ActiveTweenCount(), 0);
}

namespace
{
// A component whose fields are tweened, so a tween that outlived it would write into freed
// memory (caught by the sanitiser build).
struct Holder : Component
{
    float alpha = 0.0f;
    Vector3 scale{1.0f, 1.0f, 1.0f};
};
} // namespace

TEST_F(TweenManagerTest, TweenEndsUntouchedAndUncompletedWithItsDestroyedOwner)
{
    enum class Value
    {
        Pointer,
        GetterSetter,
        Punch,
        Transform,
    };
    enum class Doom
    {
        Component,     // the owning component alone
        ObjectOfOwner, // the object of the owning component
        Object,        // the owning object
    };
    struct Case
    {
        const char* name;
        Value value;
        Doom doom;
    };
    const Case cases[] = {
        {"pointer into the owner, owner destroyed alone", Value::Pointer, Doom::Component},
        {"pointer into the owner, its object destroyed", Value::Pointer, Doom::ObjectOfOwner},
        {"getter and setter, owner destroyed alone", Value::GetterSetter, Doom::Component},
        {"getter and setter, owning object destroyed", Value::GetterSetter, Doom::Object},
        {"punch through a pointer, owner destroyed alone", Value::Punch, Doom::Component},
        {"scale of another object, owner destroyed alone", Value::Transform, Doom::Component},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject& object = engine.CreateObject("Owner");
        Holder& holder = object.AddComponent<Holder>();
        GameObject& other = engine.CreateObject("Other"); // outlives the owner
        const TweenOwner owner = c.doom == Doom::Object ? TweenOwner(object) : TweenOwner(holder);
        int writes = 0;
        int completions = 0;
        Vector2 size{0.0f, 0.0f};
        Tween tween;
        switch (c.value)
        {
        case Value::Pointer:
            tween = tweens.To(owner, &holder.alpha, 1.0f, 1.0f);
            break;
        case Value::GetterSetter:
            tween = tweens.To(
                owner, [&] { return size; },
                [&](Vector2 v)
                {
                    ++writes;
                    size = v;
                },
                Vector2{100.0f, 50.0f}, 1.0f);
            break;
        case Value::Punch:
            tween = tweens.Punch(owner, &holder.scale, Vector3{0.5f, 0.5f, 0.0f}, 1.0f);
            break;
        case Value::Transform:
            tween = tweens.Scale(owner, other.Transform(), Vector3{3.0f, 3.0f, 3.0f}, 1.0f);
            break;
        }
        tween.OnComplete([&] { ++completions; });
        Frames(5);
        ASSERT_TRUE(tween.IsActive());

        if (c.doom == Doom::Component)
            GameObject::Destroy(&holder);
        else
            GameObject::Destroy(&object);
        Frames(1); // the destroy lands at the end of this frame
        EXPECT_FALSE(tween.IsActive());
        const int writesAtDestroy = writes;
        const Vector3 otherScale = other.Transform().LocalScale();
        Frames(60);
        EXPECT_EQ(writes, writesAtDestroy);
        EXPECT_EQ(other.Transform().LocalScale(), otherScale) << "left where it was";
        EXPECT_LT(otherScale.x, 3.0f);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(tweens.ActiveTweenCount(), 0);
        GameObject::Destroy(&other);
        if (c.doom == Doom::Component)
            GameObject::Destroy(&object);
        Frames(1);
    }
}

namespace
{
// Starts a tween of its own and a sequence with a callback, and notes in the shared journal
// which of their callbacks ran.
struct Starter : Component
{
    Starter(std::vector<std::string>& shared, std::string label) : journal(shared), name(std::move(label)) {}

    void Begin()
    {
        TweenManager& tweens = TweenManager::Current();
        tweens.To(*this, &value, 1.0f, 0.2f).OnComplete([this] { journal.push_back(name + " tween"); });
        tweens.CreateSequence(*this)
            .AppendInterval(0.1f)
            .AppendCallback([this] { journal.push_back(name + " callback"); })
            .AppendInterval(0.1f)
            .OnComplete([this] { journal.push_back(name + " sequence"); });
    }

    std::vector<std::string>& journal;
    std::string name;
    float value = 0.0f;
};
} // namespace

TEST_F(TweenManagerTest, AComponentDestroyedAloneTakesItsTweensAndCallbacksButNotItsSiblings)
{
    std::vector<std::string> journal;
    GameObject& object = engine.CreateObject("Panel");
    Starter& doomed = object.AddComponent<Starter>(journal, "doomed");
    Starter& sibling = object.AddComponent<Starter>(journal, "sibling");
    float unowned = 0.0f;
    tweens.To(Unowned, &unowned, 1.0f, 0.2f).OnComplete([&] { journal.push_back("unowned tween"); });
    tweens.Move(object, object.Transform(), Vector3{1.0f, 0.0f, 0.0f}, 0.2f);
    doomed.Begin();
    sibling.Begin();
    Frames(2);
    GameObject::Destroy(&doomed);
    Frames(1);
    EXPECT_EQ(tweens.ActiveTweenCount(), 3); // the sibling's, the object's and the unowned one
    EXPECT_EQ(tweens.ActiveSequenceCount(), 1);
    Frames(20);
    std::sort(journal.begin(), journal.end());
    EXPECT_EQ(journal, (std::vector<std::string>{"sibling callback", "sibling sequence", "sibling tween",
                                                 "unowned tween"}));
    EXPECT_EQ(object.Transform().Position(), (Vector3{1.0f, 0.0f, 0.0f}));

    // The object reaches the tweens of its components as well as its own.
    sibling.Begin();
    tweens.Move(object, object.Transform(), Vector3{2.0f, 0.0f, 0.0f}, 0.2f);
    EXPECT_EQ(tweens.KillAll(object), 3);
    EXPECT_EQ(tweens.ActiveTweenCount() + tweens.ActiveSequenceCount(), 0);
    // A component reaches its own only.
    sibling.Begin();
    tweens.Move(object, object.Transform(), Vector3{3.0f, 0.0f, 0.0f}, 0.2f);
    EXPECT_EQ(tweens.KillAll(sibling), 2);
    EXPECT_EQ(tweens.ActiveTweenCount(), 1);
}

TEST_F(TweenManagerTest, ACallbackDueThisFrameIsDroppedWhenAnEarlierOneDestroysItsOwner)
{
    GameObject& first = engine.CreateObject("First");
    GameObject& second = engine.CreateObject("Second");
    int secondCallbacks = 0;
    float a = 0.0f;
    float b = 0.0f;
    // Both end on the same frame; the first one's callback takes the second's owner at once.
    tweens.To(first, &a, 1.0f, 0.1f).OnComplete([&] { engine.DestroyImmediate(&second); });
    tweens.To(second, &b, 1.0f, 0.1f).OnComplete([&] { ++secondCallbacks; });
    Frames(5);
    EXPECT_EQ(engine.Find("Second"), nullptr);
    EXPECT_EQ(secondCallbacks, 0);
    EXPECT_EQ(b, 1.0f) << "it had ended; only its callback was dropped";
    EXPECT_EQ(tweens.ActiveTweenCount(), 0);
}

namespace
{
// Asks for its own destruction, then tries to tween its object in the same frame.
struct SelfDestroyer : Component
{
    float* value = nullptr;
    int* refusals = nullptr;
    void Update() override
    {
        GameObject::Destroy(&Object());
        TweenManager& tweens = TweenManager::Current();
        *refusals += tweens.Move(Unowned, Transform(), Vector3{1.0f, 0.0f, 0.0f}, 1.0f).IsActive() ? 0 : 1;
        *refusals += tweens.To(Unowned, value, 1.0f, 1.0f).SetTarget(Object()).IsActive() ? 0 : 1;
        *refusals += tweens.To(*this, value, 1.0f, 1.0f).IsActive() ? 0 : 1;
        *refusals += tweens.CreateSequence(Object()).IsActive() ? 0 : 1;
    }
};
} // namespace

TEST_F(TweenManagerTest, TweenOnAnObjectAlreadyBeingDestroyedIsRefused)
{
    QuietProgrammerErrors quiet;
    GameObject& object = engine.CreateObject("Doomed");
    float value = 0.0f;
    int refusals = 0;
    auto& destroyer = object.AddComponent<SelfDestroyer>();
    destroyer.value = &value;
    destroyer.refusals = &refusals;
    Frames(3);
    EXPECT_EQ(engine.Find("Doomed"), nullptr);
    EXPECT_EQ(refusals, 4);
    EXPECT_EQ(tweens.ActiveTweenCount(), 0);
    Frames(10);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenManagerTest, KillAllOfAnObjectLeavesOtherObjectsTweensRunning)
{
    GameObject& a = engine.CreateObject("A");
    GameObject& b = engine.CreateObject("B");
    int completions = 0;
    tweens.Move(Unowned, a.Transform(), Vector3{1.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    tweens.Scale(Unowned, a.Transform(), Vector3{2.0f, 2.0f, 2.0f}, 1.0f).OnComplete([&] { ++completions; });
    Tween other = tweens.Move(Unowned, b.Transform(), Vector3{1.0f, 0.0f, 0.0f}, 1.0f);
    Frames(5);
    EXPECT_EQ(tweens.KillAll(a, true), 2);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(a.Transform().Position(), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(a.Transform().LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(tweens.KillAll(a), 0);
}

TEST_F(TweenManagerTest, CallbacksMayStartAndKillTweensIncludingTheirOwn)
{
    float chained = 0.0f;
    float victim = 0.0f;
    float other = 0.0f;
    int otherCallbacks = 0;
    Tween victimTween = tweens.To(Unowned, &victim, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween otherTween = tweens.To(Unowned, &other, 1.0f, 1.0f).OnComplete([&] { ++otherCallbacks; });
    Tween self;
    self = tweens.To(Unowned, &chained, 1.0f, 0.1f)
               .OnComplete(
                   [&]
                   {
                       self.Kill(true); // already ended: nothing happens
                       victimTween.Kill();
                       otherTween.Kill(true);
                       tweens.To(Unowned, &chained, 0.0f, 0.1f)
                           .SetEase(Ease::Linear)
                           .OnComplete([&] { tweens.To(Unowned, &chained, 5.0f, 0.0f); });
                   });
    Frames(5);
    EXPECT_EQ(chained, 1.0f);
    EXPECT_FALSE(victimTween.IsActive());
    const float victimAtKill = victim;
    EXPECT_GT(victimAtKill, 0.0f);
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(otherCallbacks, 1);
    Frames(5); // the chained tween runs back to 0
    EXPECT_NEAR(chained, 0.0f, 1e-4f);
    Frames(1); // and its callback's zero-length tween applies on the next update
    EXPECT_EQ(chained, 5.0f);
    EXPECT_EQ(victim, victimAtKill);
    EXPECT_EQ(otherCallbacks, 1);
}

TEST_F(TweenManagerTest, ZeroLengthTweensApplyOnTheNextUpdateInCreationOrder)
{
    GameObject& panel = engine.CreateObject("Panel");
    Transform& t = panel.Transform();
    // Grow to double size, then vanish at once when it gets there.
    tweens.Scale(Unowned, t, Vector3{2.0f, 2.0f, 1.0f}, 0.1f).SetUnscaled();
    tweens.Scale(Unowned, t, Vector3{0.0f, 0.0f, 0.0f}, 0.0f).SetDelay(0.1f).SetUnscaled();
    Frames(4);
    EXPECT_GT(t.LocalScale().x, 1.0f);
    Frames(1);
    EXPECT_EQ(t.LocalScale(), (Vector3{0.0f, 0.0f, 0.0f}));

    // Snap to a start, then slide from there: the slide reads the snapped value as its start.
    Vector2 anchored{7.0f, 7.0f};
    auto get = [&] { return anchored; };
    auto set = [&](Vector2 v) { anchored = v; };
    tweens.To<Vector2>(Unowned, get, set, {0.0f, -1000.0f}, 0.0f);
    tweens.To(Unowned, get, set, Vector2{0.0f, 0.0f}, 0.2f).SetEase(Ease::Linear);
    EXPECT_EQ(anchored, (Vector2{7.0f, 7.0f}));
    Frames(1);
    EXPECT_NEAR(anchored.y, -900.0f, 1e-2f);
    EXPECT_NEAR(anchored.x, 0.0f, 1e-4f);
}

TEST_F(TweenManagerTest, RelativeAndFromChooseTheEnds)
{
    GameObject& container = engine.CreateObject("Buttons");
    container.Transform().SetLocalPosition({3.0f, 40.0f, 0.0f});
    tweens.LocalMove(Unowned, container.Transform(), Vector3{0.0f, 150.0f, 0.0f}, 0.5f).SetRelative();
    Color colour{1.0f, 1.0f, 1.0f, 1.0f};
    tweens.To(Unowned, &colour, Color{1.0f, 0.0f, 0.0f, 1.0f}, 0.2f)
        .From(Color{0.0f, 0.0f, 1.0f, 0.0f})
        .SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.b, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
    Frames(20);
    EXPECT_EQ(container.Transform().LocalPosition(), (Vector3{3.0f, 190.0f, 0.0f}));
    EXPECT_EQ(colour, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(TweenManagerTest, FadeMovesOnlyTheAlphaAndKeepsOtherColourChanges)
{
    Color colour{1.0f, 1.0f, 1.0f, 1.0f};
    int writes = 0;
    tweens
        .Fade(
            Unowned, [&] { return colour; },
            [&](Color c)
            {
                ++writes;
                colour = c;
            },
            0.0f, 0.2f)
        .SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
    colour.r = 0.25f; // someone else recolours the image half way
    Frames(5);
    EXPECT_EQ(colour, (Color{0.25f, 1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(writes, 10);
}

TEST_F(TweenManagerTest, RotationTurnsTheShortestWay)
{
    struct Case
    {
        float from;
        float to;
        float halfway;
    };
    const Case cases[] = {
        {350.0f, 10.0f, 360.0f}, {10.0f, 350.0f, 0.0f}, {0.0f, 90.0f, 45.0f}, {-170.0f, 170.0f, -180.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        GameObject& arrow = engine.CreateObject("Arrow");
        arrow.Transform().SetLocalEulerAngles({0.0f, 0.0f, c.from});
        tweens.LocalRotate(Unowned, arrow.Transform(), Vector3{0.0f, 0.0f, c.to}, 0.2f).SetEase(Ease::Linear);
        Frames(5);
        EXPECT_NEAR(arrow.Transform().LocalEulerAngles().z, c.halfway, 1e-3f);
        Frames(5);
        const float end = arrow.Transform().LocalEulerAngles().z;
        EXPECT_NEAR(std::remainder(end - c.to, 360.0f), 0.0f, 1e-3f);
    }
}

TEST_F(TweenManagerTest, PunchSwingsAboutTheStartAndEndsOnIt)
{
    struct Case
    {
        float elasticity;
        bool swingsBack;
    };
    const Case cases[] = {{1.0f, true}, {0.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "elasticity " << c.elasticity);
        Vector3 scale{1.5f, 1.5f, 1.0f};
        tweens.Punch(Unowned, &scale, Vector3{0.1f, 0.1f, 0.0f}, 1.0f, 8, c.elasticity).SetEase(Ease::Linear);
        float low = scale.x;
        float high = scale.x;
        int crossings = 0;
        float previous = 0.0f;
        for (int i = 0; i < 50; ++i)
        {
            engine.Step(Frame);
            low = std::min(low, scale.x);
            high = std::max(high, scale.x);
            const float offset = scale.x - 1.5f;
            if (i == 2)
            {
                EXPECT_GT(offset, 0.0f) << "the first swing goes towards start + punch";
            }
            if ((previous > 1e-6f && offset < -1e-6f) || (previous < -1e-6f && offset > 1e-6f))
                ++crossings;
            if (std::fabs(offset) > 1e-6f)
                previous = offset;
            EXPECT_EQ(scale.z, 1.0f);
        }
        EXPECT_EQ(scale, (Vector3{1.5f, 1.5f, 1.0f}));
        EXPECT_GT(high, 1.55f);
        EXPECT_LE(high, 1.6f + 1e-5f);
        if (c.swingsBack)
        {
            EXPECT_LT(low, 1.45f);
            EXPECT_EQ(crossings, 7); // eight swings, alternating sides
        }
        else
        {
            EXPECT_GE(low, 1.5f - 1e-6f);
        }
    }
}

TEST_F(TweenManagerTest, ShakeStaysWithinItsStrengthEndsOnTheStartAndRepeatsWithASeed)
{
    auto run = [&](uint64_t seed)
    {
        Random::Shared().Seed(seed);
        GameObject& camera = engine.CreateObject("Camera");
        camera.Transform().SetPosition({0.0f, 1.0f, -10.0f});
        int completions = 0;
        tweens.ShakePosition(Unowned, camera.Transform(), 0.5f, Vector3{0.3f, 0.2f, 0.0f}, 20)
            .OnComplete([&] { ++completions; });
        std::vector<Vector3> path;
        for (int i = 0; i < 25; ++i)
        {
            engine.Step(Frame);
            const Vector3 p = camera.Transform().Position();
            EXPECT_LE(std::fabs(p.x), 0.3f + 1e-5f);
            EXPECT_LE(std::fabs(p.y - 1.0f), 0.2f + 1e-5f);
            EXPECT_EQ(p.z, -10.0f);
            path.push_back(p);
        }
        EXPECT_EQ(camera.Transform().Position(), (Vector3{0.0f, 1.0f, -10.0f}));
        EXPECT_EQ(completions, 1);
        return path;
    };
    const auto first = run(42);
    const auto again = run(42);
    const auto other = run(43);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    float largest = 0.0f;
    for (const Vector3& p : first)
        largest = std::max(largest, std::fabs(p.x));
    EXPECT_GT(largest, 0.05f) << "the shake must actually move";
}

TEST_F(TweenManagerTest, StartingTweensFromAValueSetterIsRefused)
{
    QuietProgrammerErrors quiet;
    float value = 0.0f;
    bool refused = false;
    tweens.To(
        Unowned, [&] { return value; },
        [&](float v)
        {
            value = v;
            refused = !tweens.To(Unowned, &value, 5.0f, 1.0f).IsActive();
        },
        1.0f, 0.1f);
    Frames(5);
    EXPECT_TRUE(refused);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(tweens.ActiveTweenCount(), 0);
}

} // namespace platform
