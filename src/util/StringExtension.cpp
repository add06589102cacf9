#include "util/StringExtension.h"

namespace game
{
namespace
{
// Byte length of the whitespace character that starts at `at`, or 0 when there is none. The UTF-8
// forms of the characters that StringExtension::IsWhiteSpace accepts.
size_t Utf8WhiteSpaceLength(std::string_view s, size_t at)
{
    const auto b0 = static_cast<unsigned char>(s[at]);
    if ((b0 >= 0x09 && b0 <= 0x0D) || b0 == 0x20)
        return 1;
    if (b0 == 0xC2 && at + 1 < s.size())
    {
        const auto b1 = static_cast<unsigned char>(s[at + 1]);
        return (b1 == 0x85 || b1 == 0xA0) ? 2 : 0;
    }
    if ((b0 == 0xE1 || b0 == 0xE2 || b0 == 0xE3) && at + 2 < s.size())
    {
        const auto b1 = static_cast<unsigned char>(s[at + 1]);
        const auto b2 = static_cast<unsigned char>(s[at + 2]);
        if (b0 == 0xE1)
            return (b1 == 0x9A && b2 == 0x80) ? 3 : 0; // U+1680
        if (b0 == 0xE3)
            return (b1 == 0x80 && b2 == 0x80) ? 3 : 0; // U+3000
        if (b1 == 0x80 && ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF))
            return 3; // U+2000..U+200A, U+2028, U+2029, U+202F
        if (b1 == 0x81 && b2 == 0x9F)
            return 3; // U+205F
    }
    return 0;
}

size_t Utf16WhiteSpaceLength(std::u16string_view s, size_t at)
{
    return StringExtension::IsWhiteSpace(s[at]) ? 1 : 0;
}

// Replaces every run of whitespace by `replacement` (which may be empty). One pass, one allocation.
template <class Text, class View, class Measure>
Text CollapseWhiteSpace(View str, View replacement, Measure whiteSpaceLength)
{
    Text out;
    out.reserve(str.size());
    size_t at = 0;
    while (at < str.size())
    {
        size_t length = whiteSpaceLength(str, at);
        if (length == 0)
        {
            out += str[at];
            ++at;
            continue;
        }
        while (length != 0)
        {
            at += length;
            length = at < str.size() ? whiteSpaceLength(str, at) : 0;
        }
        out += replacement;
    }
    return out;
}

template <class Text, class View> Text WithoutSpecialCharacters(View str)
{
    Text out;
    out.reserve(str.size());
    for (const auto unit : str)
    {
        if (unit != '\n' && unit != '\r' && unit != '\t')
            out += unit;
    }
    return out;
}

// The search position, or npos where the cuts treat the text as unmatched: no match, an empty
// search text, or a match at position 0.
template <class View> size_t FirstCut(View str, View input)
{
    if (input.empty())
        return View::npos;
    const size_t p = str.find(input);
    return p == 0 ? View::npos : p;
}

template <class View> size_t LastCut(View str, View input)
{
    if (input.empty())
        return View::npos;
    const size_t p = str.rfind(input);
    return p == 0 ? View::npos : p;
}

template <class Text, class View> Text KeepThrough(View str, View input, size_t p)
{
    return p == View::npos ? Text(str) : Text(str.substr(0, p + input.size()));
}

template <class Text, class View> Text KeepAfter(View str, View input, size_t p)
{
    return p == View::npos ? Text(str) : Text(str.substr(p + input.size()));
}
} // namespace

bool StringExtension::IsWhiteSpace(char16_t unit)
{
    if ((unit >= 0x09 && unit <= 0x0D) || unit == 0x20 || unit == 0x85 || unit == 0xA0)
        return true;
    if (unit < 0x1680)
        return false;
    return unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 ||
           unit == 0x202F || unit == 0x205F || unit == 0x3000;
}

std::u16string StringExtension::RemoveWhiteSpaces(std::u16string_view str)
{
    return CollapseWhiteSpace<std::u16string>(str, std::u16string_view(), Utf16WhiteSpaceLength);
}

std::string StringExtension::RemoveWhiteSpaces(std::string_view str)
{
    return CollapseWhiteSpace<std::string>(str, std::string_view(), Utf8WhiteSpaceLength);
}

std::u16string StringExtension::RemoveSpecialCharacters(std::u16string_view str)
{
    return WithoutSpecialCharacters<std::u16string>(str);
}

std::string StringExtension::RemoveSpecialCharacters(std::string_view str)
{
    return WithoutSpecialCharacters<std::string>(str);
}

std::u16string StringExtension::ConvertMultipleSpacesToSingleSpace(std::u16string_view str)
{
    return CollapseWhiteSpace<std::u16string>(str, std::u16string_view(u" "), Utf16WhiteSpaceLength);
}

std::string StringExtension::ConvertMultipleSpacesToSingleSpace(std::string_view str)
{
    return CollapseWhiteSpace<std::string>(str, std::string_view(" "), Utf8WhiteSpaceLength);
}

std::u16string StringExtension::RemoveEverythingAfterFirst(std::u16string_view str, std::u16string_view input)
{
    return KeepThrough<std::u16string>(str, input, FirstCut(str, input));
}

std::string StringExtension::RemoveEverythingAfterFirst(std::string_view str, std::string_view input)
{
    return KeepThrough<std::string>(str, input, FirstCut(str, input));
}

std::u16string StringExtension::RemoveEverythingBeforeFirst(std::u16string_view str,
                                                            std::u16string_view input)
{
    return KeepAfter<std::u16string>(str, input, FirstCut(str, input));
}

std::string StringExtension::RemoveEverythingBeforeFirst(std::string_view str, std::string_view input)
{
    return KeepAfter<std::string>(str, input, FirstCut(str, input));
}

std::u16string StringExtension::RemoveEverythingAfterLast(std::u16string_view str, std::u16string_view input)
{
    return KeepThrough<std::u16string>(str, input, LastCut(str, input));
}

std::string StringExtension::RemoveEverythingAfterLast(std::string_view str, std::string_view input)
{
    return KeepThrough<std::string>(str, input, LastCut(str, input));
}

std::u16string StringExtension::RemoveEverythingBeforeLast(std::u16string_view str, std::u16string_view input)
{
    return KeepAfter<std::u16string>(str, input, LastCut(str, input));
}

std::string StringExtension::RemoveEverythingBeforeLast(std::string_view str, std::string_view input)
{
    return KeepAfter<std::string>(str, input, LastCut(str, input));
}

std::u16string StringExtension::TruncateAfterIndex(std::u16string_view str, int index)
{
    // 64-bit: index + 1 must not overflow for the largest int.
    const long long keep = static_cast<long long>(index) + 1;
    if (keep >= static_cast<long long>(str.size()))
        return std::u16string(str);
    if (keep <= 0)
        return std::u16string();
    return std::u16string(str.substr(0, static_cast<size_t>(keep)));
}

std::u16string StringExtension::Reverse(std::u16string_view str)
{
    return std::u16string(str.rbegin(), str.rend());
}

} // namespace game
