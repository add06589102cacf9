#include "util/Utf16.h"

#include "platform/core/TextEncoding.h"

namespace game
{
namespace
{
constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0u) == 0x80u;
}

// Decodes one code point at `at` and advances past it. Overlong forms, surrogates and values above
// U+10FFFF are rejected, and a rejected sequence consumes only its first byte, so the following
// valid text is kept intact.
char32_t DecodeUtf8(std::string_view text, size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80u)
    {
        ++at;
        return lead;
    }
    size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0u) == 0xC0u)
    {
        length = 2;
        value = lead & 0x1Fu;
        minimum = 0x80;
    }
    else if ((lead & 0xF0u) == 0xE0u)
    {
        length = 3;
        value = lead & 0x0Fu;
        minimum = 0x800;
    }
    else if ((lead & 0xF8u) == 0xF0u)
    {
        length = 4;
        value = lead & 0x07u;
        minimum = 0x10000;
    }
    else
    {
        ++at;
        return Replacement;
    }
    if (at + length > text.size())
    {
        ++at;
        return Replacement;
    }
    for (size_t i = 1; i < length; ++i)
    {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte))
        {
            ++at;
            return Replacement;
        }
        value = (value << 6u) | (byte & 0x3Fu);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    {
        ++at;
        return Replacement;
    }
    at += length;
    return value;
}

} // namespace

std::u16string ToUtf16(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    size_t at = 0;
    while (at < utf8.size())
    {
        const char32_t value = DecodeUtf8(utf8, at);
        if (value < 0x10000)
        {
            out += static_cast<char16_t>(value);
        }
        else
        {
            const char32_t offset = value - 0x10000;
            out += static_cast<char16_t>(0xD800u + (offset >> 10u));
            out += static_cast<char16_t>(0xDC00u + (offset & 0x3FFu));
        }
    }
    return out;
}

std::string ToUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i)
    {
        const char16_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF)
        {
            const char32_t value = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10u) +
                                   (static_cast<char32_t>(utf16[i + 1]) - 0xDC00);
            platform::AppendUtf8(out, value);
            ++i;
        }
        else if (unit >= 0xD800 && unit <= 0xDFFF)
        {
            platform::AppendUtf8(out, Replacement);
        }
        else
        {
            platform::AppendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace game
