#pragma once

#include <chrono>
#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <string_view>

namespace platform
{

// Text that depends on where the player is: whole numbers with the group separators of the
// environment's locale, and the local date and time in the fixed forms the game stores and logs.
// Tests can fix the locale and the current time.
class Culture
{
public:
    // 100-nanosecond ticks. A LocalTime is a wall-clock reading of the local calendar, with no zone
    // attached: its epoch is 1970-01-01 00:00 local time.
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    using LocalTime = std::chrono::local_time<Ticks>;

    // Ticks from 0001-01-01 00:00 to 9999-12-31 23:59:59.9999999, the range of every date below.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    // The number with group separators and no decimals, e.g. 1,234,567 or -42; the separator and
    // group sizes come from the locale (the environment's unless SetLocale fixed one). A locale
    // without grouping, such as "C", gives the invariant form with "," every three digits.
    static std::string FormatNumber(int number);
    static void SetLocale(const std::locale& locale);
    // Back to the environment's locale.
    static void ResetLocale();

    // The current local time; an override fixes it (tests, repeatable runs), nullopt clears it.
    static LocalTime Now();
    static void SetNowOverride(std::optional<LocalTime> now);

    // "MM/dd/yyyy hh:mm:ss tt", e.g. "03/27/2001 04:13:10 PM". The same separators and AM/PM
    // designators in every locale, so a stored text reads back after the player's settings change.
    // Sub-second ticks are dropped.
    static std::string FormatDateTime(LocalTime time);
    // The exact form above and nothing else (two-digit fields, hour 01-12, a real calendar date);
    // nullopt for anything malformed.
    static std::optional<LocalTime> ParseDateTime(std::string_view text);
    // The general date with long time of log entries: "M/d/yyyy h:mm:ss tt", e.g.
    // "12/23/2026 3:04:05 PM".
    static std::string FormatGeneralDateTime(LocalTime time);

    // Ticks since 0001-01-01 00:00 of the same wall-clock reading, held to 0..MaxTicks.
    static int64_t ToTicks(LocalTime time);
    static LocalTime FromTicks(int64_t ticks);
    // A calendar reading; nullopt unless it is a real date in years 1 to 9999 and a valid time.
    static std::optional<LocalTime> MakeLocalTime(int year, int month, int day, int hour, int minute,
                                                  int second);
};

} // namespace platform
