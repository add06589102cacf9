#include "gameplay/FairnessController.h"

#include "common/TempDataDir.h"
#include "platform/core/Engine.h"
#include "progression/SaveGameController.h"

#include <climits>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

using game::FairnessController;
using game::SaveGameController;

namespace
{
// 0.1 added to itself in single precision, as the base search reaches it.
float TenthsAdded(int count)
{
    float value = 0.0f;
    for (int i = 0; i < count; ++i)
        value += 0.1f;
    return value;
}

class FairnessControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _engine.CreateObject("Save").AddComponent<SaveGameController>();
        _engine.Step(0.02f);
    }

    // A controller with a new component's defaults but for the target score and what configure sets.
    FairnessController& Make(int32_t targetScore,
                             const std::function<void(FairnessController&)>& configure = nullptr)
    {
        platform::GameObject& object = _engine.CreateObject("Fairness");
        object.SetActive(false);
        auto& fairness = object.AddComponent<FairnessController>();
        fairness.SetTargetScore(targetScore);
        if (configure)
            configure(fairness);
        object.SetActive(true);
        return fairness;
    }

    // One game with this final score, as the game-over screen closes it.
    void Play(FairnessController& fairness, int32_t score)
    {
        Record().Score = score;
        fairness.AdjustFairness();
    }

    game::SaveGameData& Record() { return SaveGameController::Instance()->SaveGameData(); }
    std::string FileText() const { return _data.Read(SaveGameController::FileName); }
    float FileModifier() const { return nlohmann::json::parse(FileText())["AlphaModifier"].get<float>(); }

    test::TempDataDir _data;
    platform::Engine _engine;
};
} // namespace

TEST(FairnessControllerBase, IsTheFirstTenthWhoseScaledPowerSumReachesTheMaximum)
{
    struct Case
    {
        int32_t games;
        float maximum;
        float expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {7, 0.2f, 2.0000002f},      // the sum is about 255
        {7, 0.2f, TenthsAdded(20)}, // the same value, reached by adding tenths
        {0, 0.2f, 0.0f},            // no streak to spread the steps over
        {-3, 0.2f, 0.0f},
        {7, 0.0f, 0.0f}, // nothing to reach
        {7, -0.2f, 0.0f},
        {7, nan, 0.0f},
        {1, 1.0e30f, 0.0f}, // the base stops growing long before: the search gives up
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "games " << c.games << ", maximum " << c.maximum);
        EXPECT_EQ(FairnessController::CalculateBase(c.games, c.maximum), c.expected);
    }
}

TEST(FairnessControllerBase, EndsForEveryStreakLengthAndGrowsWithTheMaximum)
{
    // Long streaks make the powers overflow or vanish; the search still ends, with a tenth.
    for (const int32_t games : {1, 2, 50, 1000, 100000, INT_MAX})
    {
        SCOPED_TRACE(testing::Message() << "games " << games);
        const float base = FairnessController::CalculateBase(games, 0.2f);
        EXPECT_GT(base, 0.0f);
        EXPECT_LE(base, FairnessController::CalculateBase(games, 2.0f));
    }
    // One game: 0.001 * (b + 1) reaches 0.2 at b = 199, give or take the tenths' rounding.
    EXPECT_NEAR(FairnessController::CalculateBase(1, 0.2f), 199.0f, 0.2f);
}

TEST_F(FairnessControllerTest, LosingStreakDoublesItsStepsUntilTheMaximumCutsThem)
{
    FairnessController& fairness = Make(10);
    ASSERT_EQ(fairness.Base(), 2.0000002f);
    // Steps of 0.002, 0.004, ... 0.064; the seventh (0.128) is cut at 0.2, and so is an eighth.
    const float expected[] = {0.002f, 0.006f, 0.014f, 0.030f, 0.062f, 0.126f, 0.2f, 0.2f};
    for (int game = 0; game < 8; ++game)
    {
        SCOPED_TRACE(testing::Message() << "losing game " << game + 1);
        Play(fairness, 9);
        EXPECT_EQ(fairness.ConsecutiveGamesCounter(), game + 1);
        EXPECT_EQ(fairness.RecentPerformanceDirection(), 1);
        EXPECT_NEAR(Record().AlphaModifier, expected[game], 1e-5f);
        EXPECT_EQ(FileModifier(), Record().AlphaModifier) << "saved at once";
    }
    EXPECT_EQ(Record().AlphaModifier, 0.2f);
}

TEST_F(FairnessControllerTest, StreakBreakMovesByOneStepAndTheScoreAtTheTargetCountsAsGood)
{
    FairnessController& fairness = Make(10);
    for (int game = 0; game < 3; ++game)
        Play(fairness, 0);
    ASSERT_EQ(fairness.ConsecutiveGamesCounter(), 3);
    const float afterLosses = Record().AlphaModifier;
    ASSERT_NEAR(afterLosses, 0.014f, 1e-5f);

    Play(fairness, 10); // at the target: a good game, and it breaks the streak
    EXPECT_EQ(fairness.ConsecutiveGamesCounter(), 0);
    EXPECT_EQ(fairness.RecentPerformanceDirection(), -1);
    EXPECT_NEAR(Record().AlphaModifier, afterLosses - 0.001f, 1e-6f);

    Play(fairness, 25);
    EXPECT_EQ(fairness.ConsecutiveGamesCounter(), -1);
    EXPECT_NEAR(Record().AlphaModifier, afterLosses - 0.001f - 0.001f * fairness.Base(), 1e-6f);

    // Good games from there walk it down and stop at 0.
    for (int game = 0; game < 6; ++game)
        Play(fairness, 40);
    EXPECT_EQ(Record().AlphaModifier, 0.0f);
    EXPECT_EQ(FileModifier(), 0.0f);
}

TEST_F(FairnessControllerTest, SwitchedOffOrWithoutABaseItMovesOnlyWhereTheRulesSay)
{
    // A target of 0 or below: nothing changes and nothing is written.
    for (const int32_t target : {0, -5})
    {
        SCOPED_TRACE(testing::Message() << "target " << target);
        FairnessController& off = Make(target);
        Record().AlphaModifier = 0.05f;
        const std::string before = FileText();
        Play(off, 3);
        EXPECT_EQ(Record().AlphaModifier, 0.05f);
        EXPECT_EQ(off.ConsecutiveGamesCounter(), 0);
        EXPECT_EQ(FileText(), before);
        platform::GameObject::Destroy(&off.Object());
        _engine.Step(0.02f);
    }

    // No streak length: the base is 0, so only a game that breaks a streak moves the modifier.
    FairnessController& flat = Make(10, [](FairnessController& f) { f.SetMaximumConsecutiveGames(0); });
    ASSERT_EQ(flat.Base(), 0.0f);
    Record().AlphaModifier = 0.05f;
    Play(flat, 3); // counter 0 -> 1: 0^1
    EXPECT_EQ(Record().AlphaModifier, 0.05f);
    Play(flat, 3);
    EXPECT_EQ(Record().AlphaModifier, 0.05f);
    Play(flat, 30); // the streak breaks: counter 0, a step of exactly the first size
    EXPECT_NEAR(Record().AlphaModifier, 0.049f, 1e-6f);
}

TEST_F(FairnessControllerTest, NonFiniteStepOrModifierNeverReachesTheFile)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        float delta;
        float storedModifier;
        float expected;
    };
    const Case cases[] = {
        {"step not a number", nan, 0.05f, 0.05f},
        {"infinite step", inf, 0.05f, 0.05f},
        {"modifier not a number", 0.001f, nan, 0.002f}, // counts as 0, then one losing step
        {"infinite modifier", 0.001f, inf, 0.002f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FairnessController& fairness = Make(10, [&c](FairnessController& f) { f.SetDelta(c.delta); });
        Record().AlphaModifier = c.storedModifier;
        Play(fairness, 1);
        EXPECT_NEAR(Record().AlphaModifier, c.expected, 1e-6f);
        EXPECT_NEAR(FileModifier(), c.expected, 1e-6f);
        platform::GameObject::Destroy(&fairness.Object());
        _engine.Step(0.02f);
    }

    // The next launch reads the file as written: the modifier, not a fresh record.
    Record().Coin = 77;
    SaveGameController::Instance()->SaveGame();
    SaveGameController::Instance()->LoadGame();
    EXPECT_FALSE(SaveGameController::Instance()->Hacked());
    EXPECT_EQ(Record().Coin, 77);
    EXPECT_NEAR(Record().AlphaModifier, 0.002f, 1e-6f);
}
