/*
 * Checks list helpers that change a vector in place: adding and removing at the ends, moving an
 * item to the front, picking random items and sorting. ScriptedRolls takes the place of the random
 * generator where an exact index matters, and it records how many indexes were drawn and the upper
 * bound asked for. The shared generator is used where only the overall outcome counts. Calls on an
 * empty list, or with an index outside it, leave the list as it is.
 */
#include "util/ListExtension.h"

#include "ScriptedRolls.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using game::ListExtension;

TEST(ListExtension, AddToFrontAndRemoveAtEnd)
{
    std::vector<int> scores = {5, 7};
    ListExtension::AddToFront(scores, 9);
    EXPECT_EQ(scores, (std::vector<int>{9, 5, 7}));
    ListExtension::RemoveAtEnd(scores);
    EXPECT_EQ(scores, (std::vector<int>{9, 5}));

    std::vector<int> empty;
    ListExtension::AddToFront(empty, 1);
    EXPECT_EQ(empty, (std::vector<int>{1}));
    ListExtension::RemoveAtEnd(empty);
    ListExtension::RemoveAtEnd(empty); // refused on an empty list, not undefined
    EXPECT_TRUE(empty.empty());
}

TEST(ListExtension, MoveItemAtIndexToFrontOnlyMovesInsideTheList)
{
    struct Case
    {
        int index;
        std::vector<std::string> expected;
    };
    // The items in front of the moved one shift back by one and keep their order, so index 3 gives
    // d, a, b, c. Index 4 is one past the end and, like -1 and 99, changes nothing.
    const Case cases[] = {
        {0, {"a", "b", "c", "d"}},  {1, {"b", "a", "c", "d"}}, {3, {"d", "a", "b", "c"}},
        {2, {"c", "a", "b", "d"}},  {4, {"a", "b", "c", "d"}}, {-1, {"a", "b", "c", "d"}},
        {99, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "index " << c.index);
        std::vector<std::string> list = {"a", "b", "c", "d"};
        ListExtension::MoveItemAtIndexToFront(list, c.index);
        EXPECT_EQ(list, c.expected);
    }
}

TEST(ListExtension, RandomOperationsOnAnEmptyListDrawNothingAndReturnTheDefault)
{
    ScriptedRolls rolls; // any draw would fail the test
    std::vector<int> numbers;
    std::vector<const std::string*> objects;
    EXPECT_EQ(ListExtension::GetRandomItem(numbers, rolls), 0);
    EXPECT_EQ(ListExtension::GetRandomItem(objects, rolls), nullptr);
    EXPECT_EQ(ListExtension::GetAndRemoveRandomItem(numbers, rolls), 0);
    // The 0 returned here is also a real index, so a caller has to check for an empty list before
    // relying on it.
    EXPECT_EQ(ListExtension::GetIndexOfRemovedRandomItem(numbers, rolls), 0);
    EXPECT_EQ(ListExtension::GetAndReplaceRandomItem(numbers, 42, rolls), 0);
    EXPECT_TRUE(numbers.empty());
    EXPECT_EQ(rolls.IndexesDrawn(), 0);
}

TEST(ListExtension, RandomOperationsUseOneIndexBelowTheCount)
{
    const std::vector<int> original = {10, 20, 30, 40};
    {
        ScriptedRolls rolls({}, {2});
        EXPECT_EQ(ListExtension::GetRandomItem(original, rolls), 30);
        // The upper bound is exclusive: with four items the indexes drawn are 0 to 3.
        EXPECT_EQ(rolls.LastRangeMax(), 4);
    }
    {
        std::vector<int> list = original;
        ScriptedRolls rolls({}, {1});
        EXPECT_EQ(ListExtension::GetAndRemoveRandomItem(list, rolls), 20);
        EXPECT_EQ(list, (std::vector<int>{10, 30, 40}));
    }
    {
        std::vector<int> list = original;
        ScriptedRolls rolls({}, {3});
        // Returns the position the item had, not the item itself, which was 40.
        EXPECT_EQ(ListExtension::GetIndexOfRemovedRandomItem(list, rolls), 3);
        EXPECT_EQ(list, (std::vector<int>{10, 20, 30}));
    }
    {
        std::vector<int> list = original;
        ScriptedRolls rolls({}, {0});
        // Hands back the old item and puts the new one in the same slot, so the length does not
        // change.
        EXPECT_EQ(ListExtension::GetAndReplaceRandomItem(list, 99, rolls), 10);
        EXPECT_EQ(list, (std::vector<int>{99, 20, 30, 40}));
    }
}

TEST(ListExtension, RandomItemFromTheSharedGeneratorStaysInTheList)
{
    std::vector<int> list = {1, 2, 3};
    int seen = 0;
    for (int i = 0; i < 300; ++i)
    {
        const int item = ListExtension::GetRandomItem(list);
        ASSERT_TRUE(item >= 1 && item <= 3) << item;
        // Sets one bit per value seen. Values 1, 2 and 3 set bits 1 to 3, which together make
        // 0b1110; in 300 draws, missing one is practically impossible.
        seen |= 1 << item;
    }
    EXPECT_EQ(seen, 0b1110);

    std::vector<int> drain = {1, 2, 3, 4, 5};
    int sum = 0;
    // The loop ends only because each call shortens the list by one.
    while (!drain.empty())
        sum += ListExtension::GetAndRemoveRandomItem(drain);
    EXPECT_EQ(sum, 15); // each element handed out exactly once
}

TEST(ListExtension, SortsBothWaysForFloatsAndIntegers)
{
    std::vector<int> ints = {3, -1, 7, 3, 0};
    ListExtension::SortHighestToLowest(ints);
    EXPECT_EQ(ints, (std::vector<int>{7, 3, 3, 0, -1}));
    ListExtension::SortLowestToHighest(ints);
    EXPECT_EQ(ints, (std::vector<int>{-1, 0, 3, 3, 7}));

    std::vector<float> floats = {0.5f, -2.0f, 10.0f, 0.25f};
    ListExtension::SortHighestToLowest(floats);
    EXPECT_EQ(floats, (std::vector<float>{10.0f, 0.5f, 0.25f, -2.0f}));
    ListExtension::SortLowestToHighest(floats);
    EXPECT_EQ(floats, (std::vector<float>{-2.0f, 0.25f, 0.5f, 10.0f}));
}

// NaN compares false with everything, so sorting with a plain < would break the ordering std::sort
// requires and its behaviour would be undefined. Ranking NaN below every number restores a valid
// order.
TEST(ListExtension, SortingFloatsWithNaNKeepsAllValuesAndPutsNaNLowest)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> floats = {2.0f, nan, 1.0f, nan, 3.0f};
    ListExtension::SortLowestToHighest(floats);
    ASSERT_EQ(floats.size(), 5u);
    // NaN is not equal to itself, so these two places need isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(floats[0]) && std::isnan(floats[1]));
    EXPECT_EQ(floats[2], 1.0f);
    EXPECT_EQ(floats[3], 2.0f);
    EXPECT_EQ(floats[4], 3.0f);
    ListExtension::SortHighestToLowest(floats);
    EXPECT_EQ(floats[0], 3.0f);
    EXPECT_TRUE(std::isnan(floats[4]));
}
