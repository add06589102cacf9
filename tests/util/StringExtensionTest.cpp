#include "util/StringExtension.h"

#include "util/Utf16.h"

#include <gtest/gtest.h>
#include <string>

using game::StringExtension;
using game::ToUtf16;
using game::ToUtf8;

namespace
{
enum class Cut
{
    AfterFirst,
    BeforeFirst,
    AfterLast,
    BeforeLast,
};

const char* CutName(Cut cut)
{
    switch (cut)
    {
    case Cut::AfterFirst:
        return "RemoveEverythingAfterFirst";
    case Cut::BeforeFirst:
        return "RemoveEverythingBeforeFirst";
    case Cut::AfterLast:
        return "RemoveEverythingAfterLast";
    case Cut::BeforeLast:
        return "RemoveEverythingBeforeLast";
    }
    return "?";
}

std::u16string Apply(Cut cut, std::u16string_view str, std::u16string_view input)
{
    switch (cut)
    {
    case Cut::AfterFirst:
        return StringExtension::RemoveEverythingAfterFirst(str, input);
    case Cut::BeforeFirst:
        return StringExtension::RemoveEverythingBeforeFirst(str, input);
    case Cut::AfterLast:
        return StringExtension::RemoveEverythingAfterLast(str, input);
    case Cut::BeforeLast:
        return StringExtension::RemoveEverythingBeforeLast(str, input);
    }
    return {};
}

std::string Apply(Cut cut, std::string_view str, std::string_view input)
{
    switch (cut)
    {
    case Cut::AfterFirst:
        return StringExtension::RemoveEverythingAfterFirst(str, input);
    case Cut::BeforeFirst:
        return StringExtension::RemoveEverythingBeforeFirst(str, input);
    case Cut::AfterLast:
        return StringExtension::RemoveEverythingAfterLast(str, input);
    case Cut::BeforeLast:
        return StringExtension::RemoveEverythingBeforeLast(str, input);
    }
    return {};
}
} // namespace

// Every case runs through both encodings: the UTF-8 overloads must give the same text.
TEST(StringExtension, CutsKeepOrDropTheSearchTextAndIgnoreAMatchAtTheStart)
{
    struct Case
    {
        Cut cut;
        const char* str;
        const char* input;
        const char* expected;
    };
    const std::string save = "{\"Coin\":5,\"HashOfContents\":\"x\",\"HashOfContents\":\"abc\"}";
    const std::string saveCut = "{\"Coin\":5,\"HashOfContents\":\"x\",\"HashOfContents";
    const Case cases[] = {
        {Cut::AfterLast, save.c_str(), "HashOfContents", saveCut.c_str()},
        {Cut::AfterLast, "a/b/c", "/", "a/b/"},
        {Cut::AfterLast, "/abc", "/", "/abc"}, // the only match is at 0
        {Cut::AfterLast, "abc", "x", "abc"},
        {Cut::AfterFirst, "Foo() at Bar()", ")", "Foo()"},
        {Cut::AfterFirst, ")abc", ")", ")abc"}, // match at 0: unchanged
        {Cut::AfterFirst, "no bracket", ")", "no bracket"},
        {Cut::AfterFirst, "abc", "", "abc"}, // empty search text is found at 0
        {Cut::AfterFirst, "", ")", ""},
        {Cut::BeforeFirst, "key=value", "=", "value"},
        {Cut::BeforeFirst, "=value", "=", "=value"},
        {Cut::BeforeFirst, "a==b", "==", "b"},
        {Cut::BeforeFirst, "abc", "", "abc"},
        {Cut::BeforeLast, "a.b.c", ".", "c"},
        {Cut::BeforeLast, "a.b.", ".", ""}, // ends with the search text: nothing after it
        {Cut::BeforeLast, ".abc", ".", ".abc"},
        {Cut::BeforeLast, "abc", "", "abc"},
        {Cut::AfterLast, "abc", "", "abc"},
        {Cut::AfterFirst, "Äpfel→Birnen→Ende", "→", "Äpfel→"}, // multi-byte search text
        {Cut::BeforeLast, "x😀y😀z", "😀", "z"},                  // a surrogate pair as search text
        {Cut::AfterFirst, "Case case", "case", "Case case"},   // case-sensitive; "case" only at 5
        {Cut::AfterFirst, "Case case x", "case", "Case case"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << CutName(c.cut) << "(\"" << c.str << "\", \"" << c.input << "\")");
        const std::u16string wide = Apply(c.cut, ToUtf16(c.str), ToUtf16(c.input));
        EXPECT_EQ(ToUtf8(wide), c.expected);
        EXPECT_EQ(Apply(c.cut, std::string_view(c.str), std::string_view(c.input)), c.expected);
    }
}

TEST(StringExtension, WhiteSpaceRunsAreRemovedOrCollapsedIncludingUnicodeSpaces)
{
    struct Case
    {
        const char* str;
        const char* removed;
        const char* collapsed;
    };
    const Case cases[] = {
        {"a b\tc\r\nd", "abcd", "a b c d"},
        {"a  \n b", "ab", "a b"},
        {"  lead and trail  ", "leadandtrail", " lead and trail "},
        {"\f\v", "", " "},
        {"non\u00A0breaking\u3000ideographic\u2009thin", "nonbreakingideographicthin",
         "non breaking ideographic thin"},
        {"line\u2028para\u2029nel\u0085end", "lineparanelend", "line para nel end"},
        {"ogham\u1680narrow\u202Fmath\u205F.", "oghamnarrowmath.", "ogham narrow math ."},
        {"zero\u200Bwidth", "zero\u200Bwidth", "zero\u200Bwidth"}, // not a space: stays
        {"\uFEFFbom", "\uFEFFbom", "\uFEFFbom"},                   // not a space either
        {"", "", ""},
        {"😀 😀", "😀😀", "😀 😀"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "\"" << c.str << "\"");
        EXPECT_EQ(ToUtf8(StringExtension::RemoveWhiteSpaces(ToUtf16(c.str))), c.removed);
        EXPECT_EQ(StringExtension::RemoveWhiteSpaces(std::string_view(c.str)), c.removed);
        EXPECT_EQ(ToUtf8(StringExtension::ConvertMultipleSpacesToSingleSpace(ToUtf16(c.str))), c.collapsed);
        EXPECT_EQ(StringExtension::ConvertMultipleSpacesToSingleSpace(std::string_view(c.str)), c.collapsed);
    }
}

TEST(StringExtension, RemoveSpecialCharactersDeletesOnlyLineBreaksAndTabs)
{
    const char* str = "a b\n\tc\r\n  d\u00A0\v";
    EXPECT_EQ(StringExtension::RemoveSpecialCharacters(std::string_view(str)), "a bc  d\u00A0\v");
    EXPECT_EQ(ToUtf8(StringExtension::RemoveSpecialCharacters(ToUtf16(str))), "a bc  d\u00A0\v");
}

TEST(StringExtension, TruncateAfterIndexCountsUtf16Units)
{
    struct Case
    {
        std::u16string str;
        int index;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"abcdef", 2, u"abc"},
        {u"abc", 2, u"abc"}, // index + 1 == length: unchanged
        {u"abc", 5, u"abc"},
        {u"abc", -1, u""},
        {u"abc", 2147483647, u"abc"}, // index + 1 must not overflow
        {u"", -1, u""},
        {u"ÄÖÜß", 1, u"ÄÖ"},     // one unit each
        {u"a😀b", 1, u"a\xD83D"}, // cuts inside the surrogate pair: units, not characters
        {u"a😀b", 2, u"a😀"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "\"" << ToUtf8(c.str) << "\", " << c.index);
        EXPECT_EQ(StringExtension::TruncateAfterIndex(c.str, c.index), c.expected);
    }
}

TEST(StringExtension, ReverseReversesCodeUnits)
{
    EXPECT_EQ(StringExtension::Reverse(u"abc"), u"cba");
    EXPECT_EQ(StringExtension::Reverse(u""), u"");
    EXPECT_EQ(StringExtension::Reverse(u"Größe"), u"eßörG");
    // The pair's halves come out swapped, as a unit-by-unit reversal gives.
    EXPECT_EQ(StringExtension::Reverse(u"a😀b"), (std::u16string{u'b', 0xDE00, 0xD83D, u'a'}));
}

TEST(StringExtension, IsNullOrEmpty)
{
    const std::u16string empty16;
    const std::u16string text16 = u"x";
    const std::string text8 = " ";
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(static_cast<const std::u16string*>(nullptr)));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(static_cast<const std::string*>(nullptr)));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(&empty16));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(&text16));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(&text8)); // a space is not empty
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::string_view()));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(std::u16string_view(u"a")));
}
