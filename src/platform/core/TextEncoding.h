#pragma once

#include <string>

namespace platform
{

// Appends one Unicode code point to a UTF-8 text.
inline void AppendUtf8(std::string& out, char32_t value)
{
    if (value < 0x80)
    {
        out += static_cast<char>(value);
    }
    else if (value < 0x800)
    {
        out += static_cast<char>(0xC0u | (value >> 6u));
        out += static_cast<char>(0x80u | (value & 0x3Fu));
    }
    else if (value < 0x10000)
    {
        out += static_cast<char>(0xE0u | (value >> 12u));
        out += static_cast<char>(0x80u | ((value >> 6u) & 0x3Fu));
        out += static_cast<char>(0x80u | (value & 0x3Fu));
    }
    else
    {
        out += static_cast<char>(0xF0u | (value >> 18u));
        out += static_cast<char>(0x80u | ((value >> 12u) & 0x3Fu));
        out += static_cast<char>(0x80u | ((value >> 6u) & 0x3Fu));
        out += static_cast<char>(0x80u | (value & 0x3Fu));
    }
}

// The value of one hexadecimal digit of either case, or -1.
constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace platform
