#pragma once

#include "platform/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{

// One stretch of text with one style. Colour and size are absent where the text's own colour
// and font size apply.
struct TextRun
{
    std::string Text;
    std::optional<Color> RunColor;
    std::optional<float> FontSize;
    bool Bold = false;

    bool operator==(const TextRun&) const = default;
};

// Splits marked-up text into styled runs. Understood tags: "<#RRGGBBAA>" (or "<#RRGGBB>") up to
// "</color>", "<b>" up to "</b>", "<size=N>" up to "</size>"; they nest. Anything else that looks
// like a tag (an unknown name, bad digits, a closing tag with nothing open) stays in the text as
// written. Tags left open run to the end.
class RichText
{
public:
    static std::vector<TextRun> Parse(std::string_view markup);
    // The text without any tag that Parse understands.
    static std::string StripTags(std::string_view markup);
    // "RRGGBBAA" or "RRGGBB" hexadecimal digits to a colour.
    static std::optional<Color> ParseHexColor(std::string_view digits);
};

} // namespace platform
