#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace platform
{
namespace
{
constexpr float Frame = 0.02f;

class SequenceTest : public testing::Test
{
protected:
    void TearDown() override { Time::SetTimeScale(1.0f); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            elapsed += Frame; // the time the frame's callbacks see
            engine.Step(Frame);
        }
    }

    // Records "name@seconds" when a callback runs.
    std::function<void()> Mark(const std::string& name)
    {
        return [this, name]
        { marks.push_back(name + "@" + std::to_string(static_cast<int>(elapsed * 100.0f + 0.5f))); };
    }

    Engine engine;
    TweenManager& tweens = engine.System<TweenManager>();
    float elapsed = 0.0f;
    std::vector<std::string> marks;
};
} // namespace

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksKeepTheirTimes)
{
    float x = 0.0f;
    float y = 0.0f;
    // x: 0 -> 1 over 0.2 s with y 0 -> 1 over 0.1 s alongside; a pause of 0.2 s; a callback;
    // x back to 0 over 0.2 s. A callback inserted at 0.1 s. Total 0.6 s.
    Sequence sequence =
        tweens.CreateSequence(Unowned)
            .Append(tweens.To(Unowned, &x, 1.0f, 0.2f).SetEase(Ease::Linear))
            .Join(tweens.To(Unowned, &y, 1.0f, 0.1f).SetEase(Ease::Linear).OnComplete(Mark("y")))
            .AppendInterval(0.2f)
            .AppendCallback(Mark("after pause"))
            .Append(tweens.To(Unowned, &x, 0.0f, 0.2f).SetEase(Ease::Linear))
            .InsertCallback(0.1f, Mark("inserted"))
            .OnComplete(Mark("done"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.6f);

    Frames(5);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_EQ(y, 1.0f);
    Frames(5); // 0.2 s
    EXPECT_EQ(x, 1.0f);
    Frames(10); // 0.4 s: the pause has held x
    EXPECT_NEAR(x, 1.0f, 1e-4f);
    Frames(5); // 0.5 s: the second x tween started from where the first ended
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_TRUE(sequence.IsActive());
    Frames(5);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
    const std::vector<std::string> expected = {"y@10", "inserted@10", "after pause@40", "done@60"};
    EXPECT_EQ(marks, expected);
}

TEST_F(SequenceTest, InsertPlacesATweenAtAnAbsoluteTimeAndADelayedTweenWaitsInside)
{
    float a = 0.0f;
    float b = 0.0f;
    // Coins of a reward: each waits its turn, then flies.
    Sequence sequence =
        tweens.CreateSequence(Unowned)
            .Append(tweens.To(Unowned, &a, 1.0f, 0.2f).SetEase(Ease::Linear))
            .Insert(0.3f, tweens.To(Unowned, &b, 1.0f, 0.1f).SetEase(Ease::Linear).SetDelay(0.1f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    Frames(19); // 0.38 s: b waits out its own delay until 0.4 s
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    Frames(4);
    EXPECT_NEAR(b, 0.6f, 1e-4f);
    Frames(2);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, EaseShapesTheWholeTimeline)
{
    float first = 0.0f;
    float second = 0.0f;
    tweens.CreateSequence(Unowned)
        .Append(tweens.To(Unowned, &first, 1.0f, 0.5f).SetEase(Ease::Linear))
        .Append(tweens.To(Unowned, &second, 1.0f, 0.5f).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad);
    Frames(25); // half the real time is a quarter of the timeline
    EXPECT_NEAR(first, 0.5f, 1e-3f);
    EXPECT_EQ(second, 0.0f);
    Frames(25);
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(second, 1.0f);
}

TEST_F(SequenceTest, UnscaledSequenceRunsWhilePausedAndScaledOneWaits)
{
    float scaled = 0.0f;
    float unscaled = 0.0f;
    tweens.CreateSequence(Unowned).AppendInterval(0.1f).Append(tweens.To(Unowned, &scaled, 1.0f, 0.1f));
    tweens.CreateSequence(Unowned)
        .AppendInterval(0.1f)
        .Append(tweens.To(Unowned, &unscaled, 1.0f, 0.1f))
        .SetUnscaled();
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    Time::SetTimeScale(1.0f);
    Frames(10);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(SequenceTest, KillLeavesValuesOrCompletesEverythingOnce)
{
    struct Case
    {
        bool complete;
        float expectedX;
        std::vector<std::string> expectedMarks;
    };
    const Case cases[] = {
        {false, 0.5f, {}},
        {true, 0.0f, {"first@10", "callback@10", "second@10", "done@10"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.complete ? "complete" : "kill");
        marks.clear();
        elapsed = 0.0f;
        float x = 0.0f;
        Sequence sequence =
            tweens.CreateSequence(Unowned)
                .Append(tweens.To(Unowned, &x, 1.0f, 0.2f).SetEase(Ease::Linear).OnComplete(Mark("first")))
                .AppendCallback(Mark("callback"))
                .Append(tweens.To(Unowned, &x, 0.0f, 0.2f).SetEase(Ease::Linear).OnComplete(Mark("second")))
                .OnComplete(Mark("done"));
        Frames(5);
        sequence.Kill(c.complete);
        EXPECT_NEAR(x, c.expectedX, 1e-4f);
        EXPECT_FALSE(sequence.IsActive());
        Frames(30);
        EXPECT_NEAR(x, c.expectedX, 1e-4f);
        EXPECT_EQ(marks, c.expectedMarks);
    }
}

TEST_F(SequenceTest, ATweenPlacedInASequenceBelongsToIt)
{
    float x = 0.0f;
    Tween tween = tweens.To(Unowned, &x, 1.0f, 0.2f);
    Sequence sequence = tweens.CreateSequence(Unowned).Append(tween);
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(true); // stale: the sequence keeps playing it
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(tweens.ActiveTweenCount(), 0);
    EXPECT_EQ(tweens.ActiveSequenceCount(), 1);
    Frames(10);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(tweens.ActiveSequenceCount(), 0);
}

TEST_F(SequenceTest, SequenceOfADestroyedObjectStopsAndCallsNothing)
{
    GameObject& text = engine.CreateObject("Hint");
    Sequence sequence =
        tweens.CreateSequence(Unowned)
            .Append(tweens.Scale(Unowned, text.Transform(), Vector3{1.05f, 1.05f, 1.0f}, 0.2f))
            .AppendInterval(0.4f)
            .AppendCallback(Mark("late"));
    Frames(5);
    GameObject::Destroy(&text);
    Frames(1);
    EXPECT_FALSE(sequence.IsActive());
    Frames(50);
    EXPECT_TRUE(marks.empty());
}

TEST_F(SequenceTest, CallbackMayKillItsOwnSequenceAndStartAnother)
{
    float x = 0.0f;
    Sequence first;
    first = tweens.CreateSequence(Unowned)
                .AppendCallback(
                    [&]
                    {
                        first.Kill();
                        tweens.CreateSequence(Unowned)
                            .Append(tweens.To(Unowned, &x, 2.0f, 0.1f))
                            .OnComplete(Mark("second done"));
                    })
                .Append(tweens.To(Unowned, &x, -1.0f, 0.1f))
                .OnComplete(Mark("first done"));
    Frames(1);
    EXPECT_FALSE(first.IsActive());
    Frames(10);
    EXPECT_EQ(x, 2.0f);
    const std::vector<std::string> expected = {"second done@12"};
    EXPECT_EQ(marks, expected);
}

TEST_F(SequenceTest, EmptyOrZeroLengthSequenceEndsOnTheNextUpdate)
{
    Vector3 scale{1.3f, 1.3f, 1.0f};
    tweens.CreateSequence(Unowned)
        .Append(tweens.To(Unowned, &scale, Vector3{1.0f, 1.0f, 1.0f}, 0.0f))
        .OnComplete(Mark("snap"));
    tweens.CreateSequence(Unowned).OnComplete(Mark("empty"));
    EXPECT_EQ(scale.x, 1.3f);
    Frames(1);
    EXPECT_EQ(scale, (Vector3{1.0f, 1.0f, 1.0f}));
    const std::vector<std::string> expected = {"snap@2", "empty@2"};
    EXPECT_EQ(marks, expected);
}

} // namespace platform
