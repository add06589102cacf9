#include "platform/device/Culture.h"

#include "platform/core/TextEncoding.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <exception>
#include <vector>

namespace platform
{
namespace
{
using namespace std::chrono;

// 0001-01-01 to 1970-01-01: 719,162 days.
constexpr int64_t TicksAtLocalEpoch = 621'355'968'000'000'000;

struct NumberStyle
{
    std::string Separator = ",";
    std::string Grouping = "\3";
};

struct CultureState
{
    std::optional<NumberStyle> Style; // read from the locale on first use
    std::optional<std::locale> Locale;
    std::optional<Culture::LocalTime> Now;
};

CultureState& State()
{
    static CultureState state;
    return state;
}

// The wide facet, because several locales separate groups with a character that is not one byte
// in UTF-8 (a narrow no-break space, for one).
NumberStyle StyleOf(const std::locale& locale)
{
    NumberStyle style;
    if (!std::has_facet<std::numpunct<wchar_t>>(locale))
        return style;
    const auto& punct = std::use_facet<std::numpunct<wchar_t>>(locale);
    const std::string grouping = punct.grouping();
    const auto separator = static_cast<char32_t>(punct.thousands_sep());
    if (grouping.empty() || grouping[0] <= 0 || grouping[0] == CHAR_MAX || separator == 0 ||
        separator > 0x10FFFF)
        return style;
    style.Grouping = grouping;
    style.Separator.clear();
    AppendUtf8(style.Separator, separator);
    return style;
}

NumberStyle EnvironmentStyle()
{
    try
    {
        return StyleOf(std::locale(""));
    }
    catch (const std::exception&)
    {
        // LANG or LC_ALL names a locale that is not installed.
        return NumberStyle();
    }
}

const NumberStyle& CurrentStyle()
{
    CultureState& state = State();
    if (!state.Style)
        state.Style = state.Locale ? StyleOf(*state.Locale) : EnvironmentStyle();
    return *state.Style;
}

struct Fields
{
    int Year = 1;
    unsigned Month = 1;
    unsigned Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

Culture::LocalTime Clamp(Culture::LocalTime time)
{
    return Culture::FromTicks(Culture::ToTicks(time));
}

Fields Split(Culture::LocalTime time)
{
    const Culture::LocalTime clamped = Clamp(time);
    const auto days = floor<std::chrono::days>(clamped);
    const year_month_day date{days};
    const hh_mm_ss<seconds> clock{floor<seconds>(clamped - days)};
    return {static_cast<int>(date.year()),
            static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

void AppendPadded(std::string& out, int value, int width)
{
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
}

int Hour12(int hour)
{
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

// The digits at [at, at + count) as a number, or -1 when any of them is not a digit.
int Digits(std::string_view text, size_t at, size_t count)
{
    int value = 0;
    for (size_t i = at; i < at + count; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}
} // namespace

std::string Culture::FormatNumber(int number)
{
    const NumberStyle& style = CurrentStyle();
    // 64-bit magnitude: the negation of the lowest int does not fit in an int.
    const int64_t value = number;
    const std::string digits = std::to_string(value < 0 ? -value : value);

    // Group sizes from the right; the last size repeats, and a size of 0 or CHAR_MAX stops grouping.
    std::vector<std::string> parts; // rightmost group first
    size_t end = digits.size();
    size_t groupIndex = 0;
    while (end > 0)
    {
        const char size = style.Grouping[std::min(groupIndex, style.Grouping.size() - 1)];
        if (size <= 0 || size == CHAR_MAX || static_cast<size_t>(size) >= end)
        {
            parts.push_back(digits.substr(0, end));
            break;
        }
        parts.push_back(digits.substr(end - static_cast<size_t>(size), static_cast<size_t>(size)));
        end -= static_cast<size_t>(size);
        ++groupIndex;
    }
    std::string grouped = value < 0 ? "-" : "";
    for (size_t i = parts.size(); i-- > 0;)
    {
        grouped += parts[i];
        if (i != 0)
            grouped += style.Separator;
    }
    return grouped;
}

void Culture::SetLocale(const std::locale& locale)
{
    State().Locale = locale;
    State().Style.reset();
}

void Culture::ResetLocale()
{
    State().Locale.reset();
    State().Style.reset();
}

Culture::LocalTime Culture::Now()
{
    if (State().Now)
        return *State().Now;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return LocalTime(duration_cast<Ticks>(now.time_since_epoch()));
    const auto fraction = duration_cast<Ticks>(now - system_clock::from_time_t(seconds));
    const local_days day{year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                         static_cast<unsigned>(local.tm_mday)};
    return LocalTime(duration_cast<Ticks>(day.time_since_epoch()) + hours{local.tm_hour} +
                     minutes{local.tm_min} + std::chrono::seconds{local.tm_sec} + fraction);
}

void Culture::SetNowOverride(std::optional<LocalTime> now)
{
    State().Now = now;
}

std::string Culture::FormatDateTime(LocalTime time)
{
    const Fields f = Split(time);
    std::string text;
    text.reserve(22);
    AppendPadded(text, static_cast<int>(f.Month), 2);
    text += '/';
    AppendPadded(text, static_cast<int>(f.Day), 2);
    text += '/';
    AppendPadded(text, f.Year, 4);
    text += ' ';
    AppendPadded(text, Hour12(f.Hour), 2);
    text += ':';
    AppendPadded(text, f.Minute, 2);
    text += ':';
    AppendPadded(text, f.Second, 2);
    text += f.Hour < 12 ? " AM" : " PM";
    return text;
}

std::optional<Culture::LocalTime> Culture::ParseDateTime(std::string_view text)
{
    // MM/dd/yyyy hh:mm:ss tt
    // 0123456789012345678901
    if (text.size() != 22 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':' || text[19] != ' ' || text[21] != 'M' || (text[20] != 'A' && text[20] != 'P'))
        return std::nullopt;
    const int month = Digits(text, 0, 2);
    const int day = Digits(text, 3, 2);
    const int yearValue = Digits(text, 6, 4);
    const int hour12 = Digits(text, 11, 2);
    const int minute = Digits(text, 14, 2);
    const int second = Digits(text, 17, 2);
    if (hour12 < 1 || hour12 > 12)
        return std::nullopt;
    const int hour = (hour12 % 12) + (text[20] == 'P' ? 12 : 0);
    return MakeLocalTime(yearValue, month, day, hour, minute, second);
}

std::string Culture::FormatGeneralDateTime(LocalTime time)
{
    const Fields f = Split(time);
    std::string text = std::to_string(f.Month) + "/" + std::to_string(f.Day) + "/";
    AppendPadded(text, f.Year, 4);
    text += ' ';
    text += std::to_string(Hour12(f.Hour));
    text += ':';
    AppendPadded(text, f.Minute, 2);
    text += ':';
    AppendPadded(text, f.Second, 2);
    text += f.Hour < 12 ? " AM" : " PM";
    return text;
}

int64_t Culture::ToTicks(LocalTime time)
{
    const int64_t sinceEpoch = time.time_since_epoch().count();
    // Held before adding, so no reading far outside the calendar can overflow.
    const int64_t low = -TicksAtLocalEpoch;
    const int64_t high = MaxTicks - TicksAtLocalEpoch;
    return std::clamp(sinceEpoch, low, high) + TicksAtLocalEpoch;
}

Culture::LocalTime Culture::FromTicks(int64_t ticks)
{
    return LocalTime(Ticks(std::clamp<int64_t>(ticks, 0, MaxTicks) - TicksAtLocalEpoch));
}

std::optional<Culture::LocalTime> Culture::MakeLocalTime(int yearValue, int month, int day, int hour,
                                                         int minute, int second)
{
    if (yearValue < 1 || yearValue > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const year_month_day date{year{yearValue}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok())
        return std::nullopt;
    return LocalTime(duration_cast<Ticks>(local_days{date}.time_since_epoch()) + hours{hour} +
                     minutes{minute} + seconds{second});
}

} // namespace platform
