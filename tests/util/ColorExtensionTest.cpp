/*
 * Checks the named colours and the conversions between colours, byte values and hex text. Channels
 * are floats where 1 stands for byte 255, and ColorToHex writes eight upper-case digits in the
 * order red, green, blue, alpha. Several tests send a value through HexToColor and back through
 * ColorToHex, so a change to either one can fail them. Text that cannot be read gives transparent
 * black and no error.
 */
#include "util/ColorExtension.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using game::ColorExtension;
using platform::Color;

namespace
{
// Compares channel by channel with a tolerance of a few float steps, for values reached by
// division. Plain EXPECT_EQ on a Color is used where the result must match exactly.
void ExpectColorEq(const Color& expected, const Color& actual)
{
    EXPECT_FLOAT_EQ(expected.r, actual.r);
    EXPECT_FLOAT_EQ(expected.g, actual.g);
    EXPECT_FLOAT_EQ(expected.b, actual.b);
    EXPECT_FLOAT_EQ(expected.a, actual.a);
}

// Only the gray spellings exist, and the light goldenrod yellow keeps its missing "r".
template <class T> constexpr bool HasGreySpelling = requires
{
    T::DarkGrey;
};
// The member has to be looked up through a template parameter: there a missing name makes the
// requires expression false, while naming it directly on the class would stop the build.
template <class T> constexpr bool HasGoldenrodSpelling = requires
{
    T::LightGoldenrodYellow;
};
static_assert(!HasGreySpelling<ColorExtension>);
static_assert(!HasGoldenrodSpelling<ColorExtension>);

// Named colours are constants the compiler can fold.
static_assert(ColorExtension::Red == Color(1.0f, 0.0f, 0.0f, 1.0f));
} // namespace

TEST(ColorExtension, NamedColoursHoldTheWebKeywordValues)
{
    // Hex values of the keywords, written independently of the byte table in the header.
    struct Case
    {
        const char* name;
        Color color;
        const char* hex;
    };
    const Case cases[] = {
        {"AliceBlue", ColorExtension::AliceBlue, "F0F8FFFF"},
        {"Burlywood", ColorExtension::Burlywood, "DEB887FF"},
        {"Crimson", ColorExtension::Crimson, "DC143CFF"},
        {"DarkSlateGray", ColorExtension::DarkSlateGray, "2F4F4FFF"},
        {"Gray", ColorExtension::Gray, "808080FF"},
        {"Green", ColorExtension::Green, "008000FF"},
        {"Lavenderblush", ColorExtension::Lavenderblush, "FFF0F5FF"},
        {"LightGoldenodYellow", ColorExtension::LightGoldenodYellow, "FAFAD2FF"},
        {"Maroon", ColorExtension::Maroon, "800000FF"},
        {"MediumSpringGreen", ColorExtension::MediumSpringGreen, "00FA9AFF"},
        {"Mintcream", ColorExtension::Mintcream, "F5FFFAFF"},
        {"Olivedrab", ColorExtension::Olivedrab, "6B8E23FF"},
        {"Orangered", ColorExtension::Orangered, "FF4500FF"},
        {"PaleVioletred", ColorExtension::PaleVioletred, "DB7093FF"},
        {"Purple", ColorExtension::Purple, "800080FF"},
        {"Seashell", ColorExtension::Seashell, "FFF5EEFF"},
        {"YellowGreen", ColorExtension::YellowGreen, "9ACD32FF"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Pins the channel order and the digits, while the check after it pins the exact float
        // values.
        EXPECT_EQ(c.hex, ColorExtension::ColorToHex(c.color));
        // Exactly byte / 255, so a colour read back from its hex form compares equal.
        EXPECT_EQ(ColorExtension::HexToColor(c.hex), c.color);
    }
}

TEST(ColorExtension, BasicNamedColoursAreExactAndAliasesAgree)
{
    EXPECT_EQ(ColorExtension::Red, Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(ColorExtension::Black, Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(ColorExtension::White, Color(1.0f, 1.0f, 1.0f, 1.0f));
    ExpectColorEq(Color(240.0f / 255.0f, 248.0f / 255.0f, 1.0f, 1.0f), ColorExtension::AliceBlue);
    ExpectColorEq(Color(0.0f, 128.0f / 255.0f, 0.0f, 1.0f), ColorExtension::Green);
    EXPECT_EQ(ColorExtension::Aqua, ColorExtension::Cyan);
    EXPECT_EQ(ColorExtension::Fuchsia, ColorExtension::Magenta);
    EXPECT_NE(ColorExtension::Gray, ColorExtension::Silver);
}

TEST(ColorExtension, RGBToColorDividesBytesWithoutClampingAndKeepsAlpha)
{
    ExpectColorEq(Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f), ColorExtension::RGBToColor(255, 128, 0));
    // Values outside 0..255 pass through: 510 / 255 = 2 and -255 / 255 = -1. Clamping happens only
    // when a colour is turned into hex.
    ExpectColorEq(Color(2.0f, -1.0f, 0.0f, 1.0f), ColorExtension::RGBToColor(510, -255, 0));
    // Alpha is already 0..1: taken as it is, not divided by 255.
    ExpectColorEq(Color(0.0f, 0.0f, 1.0f, 0.25f), ColorExtension::RGBToColor(0, 0, 255, 0.25f));
    // An alpha of 1 means fully opaque; had it been divided like the bytes, it would come out as 1
    // / 255.
    ExpectColorEq(Color(0.0f, 0.0f, 0.0f, 1.0f), ColorExtension::RGBToColor(0, 0, 0, 1.0f));
}

TEST(ColorExtension, WithAlphaReplacesOnlyAlpha)
{
    const Color faded = ColorExtension::WithAlpha(ColorExtension::Tomato, 0.3f);
    EXPECT_EQ(faded,
              Color(ColorExtension::Tomato.r, ColorExtension::Tomato.g, ColorExtension::Tomato.b, 0.3f));
    EXPECT_EQ(ColorExtension::Tomato.a, 1.0f); // the constant itself is untouched
}

TEST(ColorExtension, HexToColorReadsEveryNotationAndRoundTrips)
{
    struct Case
    {
        const char* text;
        const char* hex; // ColorToHex of what was read
    };
    // The leading # is optional and letter case does not matter. Three or four digits are doubled,
    // so "#abc" reads as AABBCC and "abcd" also gives alpha DD. Without alpha digits the colour is
    // opaque.
    const Case cases[] = {
        {"1F2428", "1F2428FF"},    {"#1F2428", "1F2428FF"},   {"#57FF6DFF", "57FF6DFF"},
        {"#DBDBDBFF", "DBDBDBFF"}, {"#009688FF", "009688FF"}, {"#abc", "AABBCCFF"},
        {"abcd", "AABBCCDD"},      {"#aBcDeF", "ABCDEFFF"},   {"#12345678", "12345678"},
        {"00000000", "00000000"},  {"#fff", "FFFFFFFF"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.hex, ColorExtension::ColorToHex(ColorExtension::HexToColor(c.text)));
    }

    const Color bare = ColorExtension::HexToColor("1F2428");
    EXPECT_EQ(bare, ColorExtension::HexToColor("#1F2428"));
    EXPECT_EQ(bare.a, 1.0f);
    ExpectColorEq(Color(0x1F / 255.0f, 0x24 / 255.0f, 0x28 / 255.0f, 1.0f), bare);
}

TEST(ColorExtension, HexToColorGivesTransparentBlackForMalformedText)
{
    // Wrong lengths come first. Many of the others have an accepted length, so only the check of
    // each character can refuse them: "##123" leaves four characters after the first #, and "-12"
    // leaves three that a general number parser would take. In the last entry six bytes above 0x7F
    // follow the #, and these are negative where char is signed. Spaces are not trimmed.
    const char* cases[] = {
        "",
        "#",
        "#1",
        "#12",
        "#12345",
        "#1234567",
        "#123456789",
        "#GG0000",
        "#12 456",
        " #123456",
        "#123456 ",
        "12#3456",
        "##123",
        "#123#",
        "0x123456",
        "red",
        "#-12",
        "+123",
        "#\xC3\xBF\xC3\xBF\xC3\xBF",
    };
    for (const char* text : cases)
    {
        // The added quotes make empty text and outer spaces visible in a failure message.
        SCOPED_TRACE(testing::Message() << "\"" << text << "\"");
        // The valid text "00000000" gives the same colour, so a caller cannot tell bad input from
        // it by the result.
        EXPECT_EQ(ColorExtension::HexToColor(text), Color(0.0f, 0.0f, 0.0f, 0.0f));
    }
}

TEST(ColorExtension, ColorToHexRoundsAndClampsEachChannel)
{
    struct Case
    {
        Color color;
        const char* hex;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Channels are scaled by 255 and rounded to the nearest byte: 0.5 gives 127.5, which becomes
    // 128 or 80 in hex, and 254.4 / 255 falls back to FE. Infinities clamp to the ends like other
    // values out of range, and NaN becomes 00.
    const Case cases[] = {
        {Color(1.0f, 1.0f, 1.0f, 1.0f), "FFFFFFFF"},
        {Color(1.0f, 0.0f, 0.0f, 0.5f), "FF000080"},
        {Color(0.2f, 0.4f, 0.6f, 0.8f), "336699CC"},
        {Color(0.7f / 255.0f, 0.3f / 255.0f, 254.6f / 255.0f, 254.4f / 255.0f), "0100FFFE"},
        {Color(2.0f, -1.0f, inf, -inf), "FF00FF00"},
        {Color(nan, 0.0f, 0.0f, 1.0f), "000000FF"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(c.hex, ColorExtension::ColorToHex(c.color));
    }
}
