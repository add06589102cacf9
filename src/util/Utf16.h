#pragma once

#include <string>
#include <string_view>

namespace game
{

// Conversions between UTF-8 (files, JSON, the engine's strings) and UTF-16 (the text type whose
// code units the text helpers count). Malformed input never fails: an invalid UTF-8 sequence or a
// lone surrogate becomes U+FFFD, the replacement character.
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

} // namespace game
