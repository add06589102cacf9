#include "platform/device/Culture.h"

#include <climits>
#include <gtest/gtest.h>
#include <locale>
#include <optional>
#include <string>

// The fixture takes the type's name as its suite; the type itself is reached through this alias.
using PlatformCulture = platform::Culture;

namespace
{
// A locale whose numbers are grouped as the facet says.
class Punct : public std::numpunct<wchar_t>
{
public:
    Punct(wchar_t separator, std::string grouping) : _separator(separator), _grouping(std::move(grouping)) {}

protected:
    wchar_t do_thousands_sep() const override { return _separator; }
    std::string do_grouping() const override { return _grouping; }

private:
    wchar_t _separator;
    std::string _grouping;
};

std::locale WithPunct(wchar_t separator, std::string grouping)
{
    return std::locale(std::locale::classic(), new Punct(separator, std::move(grouping)));
}

// Restores the environment's locale and the real clock after each test.
class Culture : public testing::Test
{
protected:
    void TearDown() override
    {
        PlatformCulture::ResetLocale();
        PlatformCulture::SetNowOverride(std::nullopt);
    }

    static PlatformCulture::LocalTime At(int year, int month, int day, int hour, int minute, int second)
    {
        const auto time = PlatformCulture::MakeLocalTime(year, month, day, hour, minute, second);
        EXPECT_TRUE(time.has_value());
        return time.value_or(PlatformCulture::LocalTime());
    }
};
} // namespace

TEST_F(Culture, NumbersWithoutALocaleGroupingUseTheInvariantForm)
{
    PlatformCulture::SetLocale(std::locale::classic()); // "C" has no grouping
    struct Case
    {
        int number;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-1000, "-1,000"},
        {1234567, "1,234,567"},
        {-999999, "-999,999"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(PlatformCulture::FormatNumber(c.number), c.expected);
    }
}

TEST_F(Culture, NumbersFollowTheLocalesSeparatorAndGroupSizes)
{
    struct Case
    {
        const char* name;
        std::locale locale;
        int number;
        const char* expected;
    };
    const Case cases[] = {
        {"dot, threes", WithPunct(L'.', "\3"), 1234567, "1.234.567"},
        {"dot, threes", WithPunct(L'.', "\3"), INT_MIN, "-2.147.483.648"},
        {"three then twos", WithPunct(L',', "\3\2"), 1234567, "12,34,567"},
        {"three then twos", WithPunct(L',', "\3\2"), -100000, "-1,00,000"},
        {"one group only", WithPunct(L',', std::string("\3") + static_cast<char>(CHAR_MAX)), 1234567,
         "1234,567"},
        {"narrow no-break space", WithPunct(L'\u202F', "\3"), 1234, "1\u202F234"},
        {"no grouping", WithPunct(L'.', ""), 1234, "1,234"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << ", " << c.number);
        PlatformCulture::SetLocale(c.locale);
        EXPECT_EQ(PlatformCulture::FormatNumber(c.number), c.expected);
    }
}

TEST_F(Culture, NumbersUnderAnInstalledLocale)
{
    struct Candidate
    {
        const char* name;
        const char* expected;
    };
    const Candidate candidates[] = {
        {"en_US.UTF-8", "1,234,567"},
        {"en_GB.UTF-8", "1,234,567"},
        {"de_DE.UTF-8", "1.234.567"},
    };
    bool tested = false;
    for (const Candidate& c : candidates)
    {
        std::optional<std::locale> locale;
        try
        {
            locale.emplace(c.name);
        }
        catch (const std::exception&)
        {
            continue; // not installed here
        }
        SCOPED_TRACE(c.name);
        PlatformCulture::SetLocale(*locale);
        EXPECT_EQ(PlatformCulture::FormatNumber(1234567), c.expected);
        tested = true;
    }
    if (!tested)
        GTEST_SKIP() << "none of en_US, en_GB, de_DE (UTF-8) is installed";
}

TEST_F(Culture, DateTextUsesTwelveHourClockAndRoundTrips)
{
    struct Case
    {
        int hour;
        int minute;
        int second;
        const char* stored;
        const char* general;
    };
    const Case cases[] = {
        {0, 0, 0, "03/07/2001 12:00:00 AM", "3/7/2001 12:00:00 AM"},
        {0, 5, 9, "03/07/2001 12:05:09 AM", "3/7/2001 12:05:09 AM"},
        {1, 0, 0, "03/07/2001 01:00:00 AM", "3/7/2001 1:00:00 AM"},
        {11, 59, 59, "03/07/2001 11:59:59 AM", "3/7/2001 11:59:59 AM"},
        {12, 0, 0, "03/07/2001 12:00:00 PM", "3/7/2001 12:00:00 PM"},
        {12, 30, 1, "03/07/2001 12:30:01 PM", "3/7/2001 12:30:01 PM"},
        {13, 0, 0, "03/07/2001 01:00:00 PM", "3/7/2001 1:00:00 PM"},
        {16, 13, 10, "03/07/2001 04:13:10 PM", "3/7/2001 4:13:10 PM"},
        {23, 59, 59, "03/07/2001 11:59:59 PM", "3/7/2001 11:59:59 PM"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        const PlatformCulture::LocalTime time = At(2001, 3, 7, c.hour, c.minute, c.second);
        EXPECT_EQ(PlatformCulture::FormatDateTime(time), c.stored);
        EXPECT_EQ(PlatformCulture::FormatGeneralDateTime(time), c.general);
        const auto parsed = PlatformCulture::ParseDateTime(c.stored);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, time);
    }
    EXPECT_EQ(PlatformCulture::FormatGeneralDateTime(At(2026, 12, 23, 15, 4, 5)), "12/23/2026 3:04:05 PM");
}

TEST_F(Culture, DateTextDropsSubSecondTicks)
{
    const PlatformCulture::LocalTime time = At(2026, 12, 23, 15, 4, 5) + PlatformCulture::Ticks(9'999'999);
    EXPECT_EQ(PlatformCulture::FormatDateTime(time), "12/23/2026 03:04:05 PM");
    EXPECT_EQ(PlatformCulture::ParseDateTime(PlatformCulture::FormatDateTime(time)),
              At(2026, 12, 23, 15, 4, 5));
}

TEST_F(Culture, MalformedDateTextParsesToNothing)
{
    const char* const texts[] = {
        "",
        "03/27/2001 04:13:10",    // no designator
        "3/27/2001 04:13:10 PM",  // one-digit month
        "03/27/01 04:13:10 PM",   // two-digit year
        "03-27-2001 04:13:10 PM", // wrong separators
        "13/27/2001 04:13:10 PM", // month 13
        "00/27/2001 04:13:10 PM", // month 0
        "02/29/2001 04:13:10 PM", // not a leap year
        "04/31/2001 04:13:10 PM", // April has 30 days
        "03/27/0000 04:13:10 PM", // year 0
        "03/27/2001 00:13:10 AM", // hour 00 on a 12-hour clock
        "03/27/2001 13:13:10 PM", // hour 13
        "03/27/2001 04:60:10 PM", // minute 60
        "03/27/2001 04:13:60 PM", // second 60
        "03/27/2001 04:13:10 pm", // designator case
        "03/27/2001 04:13:10 XM",
        "03/27/2001 04:13:10 PM ", // trailing space
        " 03/27/2001 04:13:10 PM",
        "03/2a/2001 04:13:10 PM",
        "03/27/2001 04:13:1- PM",
    };
    for (const char* text : texts)
    {
        SCOPED_TRACE(testing::Message() << "\"" << text << "\"");
        EXPECT_FALSE(PlatformCulture::ParseDateTime(text).has_value());
    }
    EXPECT_TRUE(PlatformCulture::ParseDateTime("02/29/2000 12:00:00 AM").has_value()); // a leap day
}

TEST_F(Culture, TicksCountFromTheFirstDayOfYearOne)
{
    struct Case
    {
        int year, month, day, hour, minute, second;
        int64_t ticks;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000},
        {2001, 3, 27, 16, 13, 10, 631'213'063'900'000'000},
        {9999, 12, 31, 23, 59, 59, PlatformCulture::MaxTicks - 9'999'999},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const PlatformCulture::LocalTime time = At(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(PlatformCulture::ToTicks(time), c.ticks);
        EXPECT_EQ(PlatformCulture::FromTicks(c.ticks), time);
    }
    // Sub-second ticks survive the round trip.
    const int64_t precise = 639'336'350'451'234'560; // 2026-12-23 15:04:05.123456
    EXPECT_EQ(PlatformCulture::ToTicks(PlatformCulture::FromTicks(precise)), precise);
    EXPECT_EQ(PlatformCulture::FormatDateTime(PlatformCulture::FromTicks(precise)), "12/23/2026 03:04:05 PM");
    // Outside the calendar the ticks are held at its ends.
    EXPECT_EQ(PlatformCulture::ToTicks(PlatformCulture::FromTicks(-5)), 0);
    EXPECT_EQ(PlatformCulture::FormatDateTime(PlatformCulture::FromTicks(INT64_MAX)),
              "12/31/9999 11:59:59 PM");
    EXPECT_EQ(PlatformCulture::ToTicks(PlatformCulture::LocalTime(PlatformCulture::Ticks(INT64_MIN))), 0);
}

TEST_F(Culture, MakeLocalTimeRefusesReadingsThatAreNotOnTheCalendar)
{
    EXPECT_FALSE(PlatformCulture::MakeLocalTime(2001, 2, 29, 0, 0, 0).has_value());
    EXPECT_FALSE(PlatformCulture::MakeLocalTime(0, 1, 1, 0, 0, 0).has_value());
    EXPECT_FALSE(PlatformCulture::MakeLocalTime(10000, 1, 1, 0, 0, 0).has_value());
    EXPECT_FALSE(PlatformCulture::MakeLocalTime(2001, 1, 1, 24, 0, 0).has_value());
    EXPECT_FALSE(PlatformCulture::MakeLocalTime(2001, 1, 1, 0, -1, 0).has_value());
    EXPECT_TRUE(PlatformCulture::MakeLocalTime(2024, 2, 29, 23, 59, 59).has_value());
}

TEST_F(Culture, NowCanBeFixedAndOtherwiseFollowsTheClock)
{
    const PlatformCulture::LocalTime fixed = At(2030, 6, 1, 8, 30, 0);
    PlatformCulture::SetNowOverride(fixed);
    EXPECT_EQ(PlatformCulture::Now(), fixed);
    PlatformCulture::SetNowOverride(std::nullopt);

    const PlatformCulture::LocalTime now = PlatformCulture::Now();
    EXPECT_NE(now, fixed);
    // Any real clock reading lies after 2024 and before 9999, and its text reads back.
    EXPECT_GT(PlatformCulture::ToTicks(now), PlatformCulture::ToTicks(At(2024, 1, 1, 0, 0, 0)));
    EXPECT_LT(PlatformCulture::ToTicks(now), PlatformCulture::MaxTicks);
    const auto parsed = PlatformCulture::ParseDateTime(PlatformCulture::FormatDateTime(now));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_LE(*parsed, now);
    EXPECT_LT(now - *parsed, std::chrono::seconds(1));
}
