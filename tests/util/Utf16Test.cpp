#include "util/Utf16.h"

#include <gtest/gtest.h>
#include <string>

using game::ToUtf16;
using game::ToUtf8;

TEST(Utf16, ValidTextRoundTripsWithTheRightUnitCounts)
{
    struct Case
    {
        std::string utf8;
        size_t units;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"Größe", 5},
        {"€", 1},
        {"😀", 2},
        {"a😀b", 4},
        {"\xF4\x8F\xBF\xBF", 2}, // U+10FFFF
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.utf8);
        const std::u16string wide = ToUtf16(c.utf8);
        EXPECT_EQ(wide.size(), c.units);
        EXPECT_EQ(ToUtf8(wide), c.utf8);
    }
    EXPECT_EQ(ToUtf16("😀"), (std::u16string{0xD83D, 0xDE00}));
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters)
{
    struct Case
    {
        const char* name;
        std::string utf8;
        std::u16string expected;
    };
    const Case cases[] = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"truncated sequence", "a\xE2\x82", u"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xFFok", u"\uFFFDok"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToUtf16(c.utf8), c.expected);
    }
    EXPECT_EQ(ToUtf8(std::u16string{u'a', 0xD83D}), "a\xEF\xBF\xBD"); // lone high half
    EXPECT_EQ(ToUtf8(std::u16string{0xDE00, u'b'}), "\xEF\xBF\xBD"
                                                    "b"); // lone low half
}
