#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

using namespace platform;

namespace
{
const Color Red{1, 0, 0, 1};
const Color HalfGreen{0, 1, 0, 128.0f / 255.0f};
} // namespace

TEST(RichText, ParsesTagsIntoStyledRuns)
{
    struct Case
    {
        const char* markup;
        std::vector<TextRun> expected;
    };
    const Case cases[] = {
        {"plain", {{"plain", {}, {}, false}}},
        {"", {}},
        {"a<#FF0000FF>red</color>b", {{"a", {}, {}, false}, {"red", Red, {}, false}, {"b", {}, {}, false}}},
        {"<b>bold</b>", {{"bold", {}, {}, true}}},
        {"<size=40>big</size> small", {{"big", {}, 40.0f, false}, {" small", {}, {}, false}}},
        {"<size=12.5>half</size>", {{"half", {}, 12.5f, false}}},
        {"<#00FF0080><b>x<size=20>y</size></b>z</color>",
         {{"x", HalfGreen, {}, true}, {"y", HalfGreen, 20.0f, true}, {"z", HalfGreen, {}, false}}},
        {"<size=10>a<size=20>b</size>c</size>",
         {{"a", {}, 10.0f, false}, {"b", {}, 20.0f, false}, {"c", {}, 10.0f, false}}},
        {"<#ff0000ff>lower-case digits", {{"lower-case digits", Red, {}, false}}},
        {"<#FF0000>six digits</color>", {{"six digits", Red, {}, false}}},
        {"<b>open to the end", {{"open to the end", {}, {}, true}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(RichText::Parse(c.markup), c.expected);
    }
}

TEST(RichText, MalformedTagsStayAsText)
{
    const char* cases[] = {
        "<#GG0000FF>x",    // not hexadecimal
        "<#FF00>x",        // wrong number of digits
        "<i>x</i>",        // unknown tag
        "x</color>",       // closing with nothing open
        "</b>x",           // the same for bold
        "<size=>x",        // no size
        "<size=-4>x",      // not a size
        "<size=12px>x",    // trailing garbage
        "<size= 12>x",     // spaces are not part of a size
        "<size=+12>x",     // nor is a sign
        "<size=0x10>x",    // nor a hexadecimal number
        "<size=1e3>x",     // nor an exponent
        "a < b and c > d", // comparison, not a tag
        "<b",              // never closed
        "<<b>>",           // a stray bracket around a good tag
    };
    for (const char* markup : cases)
    {
        SCOPED_TRACE(markup);
        std::string joined;
        bool anyStyle = false;
        for (const TextRun& run : RichText::Parse(markup))
        {
            joined += run.Text;
            anyStyle = anyStyle || run.RunColor || run.FontSize;
        }
        if (std::string(markup) == "<<b>>")
        {
            EXPECT_EQ(joined, "<>"); // the inner tag is understood, the brackets stay
            continue;
        }
        EXPECT_EQ(joined, markup);
        EXPECT_FALSE(anyStyle);
    }
}

TEST(RichText, StripTagsKeepsOnlyWhatIsShown)
{
    EXPECT_EQ(RichText::StripTags("<#FFFFFFFF>Score</color> <b>12</b> <i>x</i>"), "Score 12 <i>x</i>");
}
