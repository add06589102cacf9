#include "platform/core/Journal.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

TEST(Journal, KeepsEntriesInOrderAndDropsTheOldestPastItsBound)
{
    platform::Journal::Clear();
    const size_t extra = 5;
    for (size_t i = 0; i < platform::Journal::MaxEntries + extra; ++i)
        platform::Journal::Record("entry " + std::to_string(i));
    const auto& entries = platform::Journal::Entries();
    ASSERT_EQ(entries.size(), platform::Journal::MaxEntries);
    EXPECT_EQ(entries.front(), "entry " + std::to_string(extra));
    EXPECT_EQ(entries.back(), "entry " + std::to_string(platform::Journal::MaxEntries + extra - 1));
    EXPECT_EQ(platform::Journal::Count("entry 0"), 0u);
    EXPECT_EQ(platform::Journal::Count("entry 7"), 1u);
    platform::Journal::Clear();
    EXPECT_TRUE(platform::Journal::Entries().empty());
}

} // namespace
