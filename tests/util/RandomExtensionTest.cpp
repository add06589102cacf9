/*
 * Checks the weighted and uniform random choices by feeding them known rolls and comparing the
 * chosen index and, in many cases, the number of rolls used. ScriptedRolls takes its floats as the
 * first list and its indexes as the second. The number of rolls matters because one draw more or
 * less would shift every later result from the same generator. Two tests also draw from a real
 * generator to check the spread of results.
 */
#include "util/RandomExtension.h"

#include "ScriptedRolls.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

using game::RandomExtension;

TEST(RandomExtension, WeightedBoolComparesOneRollAndDrawsNoneAtOrBelowZero)
{
    struct Case
    {
        float truePercentage;
        float roll;
        bool expected;
        int rollsDrawn;
    };
    // The roll wins when it is at or below the percentage, so 0.3 against 0.3 is true. Zero and
    // below return false before rolling; otherwise a roll of 0 would pass against a chance of 0.
    const Case cases[] = {
        {0.0f, 0.0f, false, 0}, {-0.5f, 0.0f, false, 0}, {0.3f, 0.3f, true, 1},   {0.3f, 0.30001f, false, 1},
        {1.0f, 1.0f, true, 1},  {2.0f, 1.0f, true, 1},   {0.001f, 0.0f, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "truePercentage " << c.truePercentage << ", roll " << c.roll);
        ScriptedRolls rolls{c.roll};
        EXPECT_EQ(RandomExtension::WeightedBool(c.truePercentage, rolls), c.expected);
        EXPECT_EQ(rolls.RollsDrawn(), c.rollsDrawn);
    }
}

TEST(RandomExtension, WeightedFloatsSingleRollWalksTheProbabilities)
{
    struct Case
    {
        std::vector<float> weights;
        float roll;
        int expected;
    };
    // The roll is held against the running total of the weights. For 0.6 the totals are 0.25, 0.5
    // and 1.0, and the third is the first to reach it, giving index 2.
    const Case cases[] = {
        {{0.2f, 0.3f}, 0.9f, 0},         // past every weight: the leftover goes to 0
        {{0.5f, 0.5f}, 0.7f, 1},         //
        {{0.5f, 0.5f}, 0.5f, 0},         // a roll equal to the weight takes it
        {{0.25f, 0.25f, 0.5f}, 0.6f, 2}, //
        {{0.0f, 1.0f}, 0.0f, 0},         // 0 <= 0: a zero first weight still takes a roll of 0
        {{}, 0.4f, 0},                   // empty: 0
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "roll " << c.roll << ", " << c.weights.size() << " weights");
        ScriptedRolls rolls{c.roll};
        EXPECT_EQ(RandomExtension::WeightedFloatsSingleRoll(c.weights, rolls), c.expected);
        // One roll is used up even when there are no weights.
        EXPECT_EQ(rolls.RollsDrawn(), 1);
    }
}

// Each entry gets a roll of its own, from the last index down, and the first roll at or below its
// weight wins. A result of 0 can mean either that entry 0 won or that none did.
TEST(RandomExtension, WeightedFloatsMultipleRollsTriesFromTheEndAndSkipsEmptyChances)
{
    struct Case
    {
        std::vector<float> weights;
        std::initializer_list<float> rolls;
        int expected;
        int rollsDrawn;
    };
    // In the fifth case index 3 fails with 0.5 against 0.2, index 2 is skipped, and index 1 wins
    // with 0.9 against 0.9: two rolls for four entries.
    const Case cases[] = {
        {{0.0f, 0.0f}, {}, 0, 0},                       // no chance at all: no roll drawn
        {{0.5f, 0.5f}, {0.4f}, 1, 1},                   // the last entry is tried first
        {{0.5f, 0.5f}, {0.6f, 0.4f}, 0, 2},             //
        {{0.5f, 0.5f}, {0.6f, 0.6f}, 0, 2},             // nothing taken: 0
        {{0.0f, 0.9f, 0.0f, 0.2f}, {0.5f, 0.9f}, 1, 2}, // zeros take no roll
        {{0.1f, -1.0f}, {0.2f}, 0, 1},                  // a negative chance is skipped like a zero
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.weights.size() << " weights, expecting " << c.expected);
        ScriptedRolls rolls(c.rolls);
        EXPECT_EQ(RandomExtension::WeightedFloatsMultipleRolls(c.weights, rolls), c.expected);
        EXPECT_EQ(rolls.RollsDrawn(), c.rollsDrawn);
    }
}

TEST(RandomExtension, FitnessProportionateSelectionSpinsTheWheelOverAnySum)
{
    struct Case
    {
        std::vector<float> weights;
        float roll;
        int expected;
    };
    // The roll is scaled by the sum of the weights, which need not be 1. With 2 and 6 the sum is
    // 8: a roll of 0.25 lands on 2 and still belongs to index 0, while 0.26 lands on 2.08 and goes
    // to index 1. A leading zero weight is chosen only by a roll of exactly 0.
    const Case cases[] = {
        {{0.85f, 0.15f, 0.0f}, 0.0f, 0},  {{0.85f, 0.15f, 0.0f}, 0.85f, 0},
        {{0.85f, 0.15f, 0.0f}, 0.86f, 1}, {{0.85f, 0.15f, 0.0f}, 1.0f, 1},
        {{2.0f, 6.0f}, 0.25f, 0},         {{2.0f, 6.0f}, 0.26f, 1},
        {{0.0f, 0.0f, 0.0f}, 0.7f, 0},    {{}, 0.5f, 0},
        {{0.0f, 3.0f, 0.0f}, 0.0f, 0},    {{0.0f, 3.0f, 0.0f}, 0.1f, 1},
        {{0.0f, 3.0f, 0.0f}, 1.0f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "roll " << c.roll << ", " << c.weights.size() << " weights");
        ScriptedRolls rolls{c.roll};
        EXPECT_EQ(RandomExtension::FitnessProportionateSelection(c.weights, rolls), c.expected);
    }
}

TEST(RandomExtension, FitnessProportionateSelectionNeverPicksATrailingZeroWeight)
{
    const std::array<float, 3> weights = {0.85f, 0.15f, 0.0f};
    platform::Random random(2024); // fixed seed: a failure replays exactly
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 20000; ++i)
    {
        const int index = RandomExtension::FitnessProportionateSelection(weights, random);
        // The range is asserted before the index is used, since a bad one would write outside
        // counts.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        ++counts[index];
    }
    // In 20000 spins about 17000 should fall on index 0 and 3000 on index 1.
    EXPECT_EQ(counts[2], 0);
    // About 85 % and 15 %: wide bounds, only a wrong wheel falls outside them.
    EXPECT_GT(counts[0], 16000);
    EXPECT_GT(counts[1], 2400);
}

// Entries are tried from the heaviest down, each with a new roll, and the first roll above alpha
// wins. The result is an index into the unsorted weights.
TEST(RandomExtension, RoundRobinTournamentSelectionTriesFromTheHeaviest)
{
    const std::vector<float> weights = {1.0f, 3.0f, 3.0f};
    struct Case
    {
        std::initializer_list<float> rolls;
        int expected;
        int rollsDrawn;
    };
    // Order tried: index 2 (the later of the two 3s), index 1, index 0.
    const Case cases[] = {
        {{0.6f}, 2, 1},
        {{0.4f, 0.6f}, 1, 2},
        {{0.4f, 0.5f, 0.6f}, 0, 3},
        {{0.5f, 0.5f, 0.5f}, 0, 3}, // a roll equal to alpha does not exceed it; none taken: the lightest
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "expecting " << c.expected);
        ScriptedRolls rolls(c.rolls);
        EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection(weights, 0.5f, rolls), c.expected);
        EXPECT_EQ(rolls.RollsDrawn(), c.rollsDrawn);
    }
}

TEST(RandomExtension, RoundRobinTournamentSelectionAlphaOfOneAlwaysTakesTheLightest)
{
    const std::vector<float> weights = {5.0f, 0.5f, 2.0f};
    ScriptedRolls rolls{1.0f, 1.0f, 1.0f};
    // No roll from 0 to 1 exceeds 1, so indexes 0, 2 and 1 all fail in turn and the lightest,
    // index 1, is left.
    EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection(weights, 1.0f, rolls), 1);

    ScriptedRolls single{0.0f};
    // A lone entry is also the lightest, so it is returned although its roll fails.
    EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection(std::vector<float>{7.0f}, 0.5f, single), 0);
}

namespace
{
// The closing Count has the value 3, which is the number of real members, so it must stay last and
// the values must run from 0 without gaps.
enum class Fruit
{
    Apple,
    Pear,
    Plum,
    Count,
};
enum class Coin
{
    Heads,
    Tails,
};
} // namespace

// Coin has no Count member, so its size is given here. This must stand before the first use of
// EnumCount for Coin, and Value must change along with the members.
template <> struct game::EnumCount<Coin>
{
    static constexpr int Value = 2;
};

TEST(RandomExtension, UniformDistributionEnumDrawsAnIndexBelowTheMemberCount)
{
    ScriptedRolls rolls({}, {2, 0});
    EXPECT_EQ(RandomExtension::UniformDistributionEnum<Fruit>(rolls), Fruit::Plum);
    // The bound of 3 leaves out Count itself, so it can never be returned as a fruit.
    EXPECT_EQ(rolls.LastRangeMax(), 3);
    EXPECT_EQ(RandomExtension::UniformDistributionEnum<Coin>(rolls), Coin::Heads);
    EXPECT_EQ(rolls.LastRangeMax(), 2);

    // Every member shows up from the shared generator, and nothing else does.
    bool seen[3] = {false, false, false};
    for (int i = 0; i < 200; ++i)
    {
        const int value = static_cast<int>(RandomExtension::UniformDistributionEnum<Fruit>());
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        seen[value] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}
