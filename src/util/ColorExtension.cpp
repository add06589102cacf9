#include "util/ColorExtension.h"

#include "platform/core/TextEncoding.h"

#include <cmath>

namespace game
{

namespace
{
// 0..255 from a channel in 0..1; out-of-range values are clamped and NaN reads as 0, so a
// broken colour still prints as eight digits.
int ChannelToByte(float channel)
{
    const float scaled = channel * 255.0f;
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 255.0f)
        return 255;
    return static_cast<int>(std::lround(scaled));
}
} // namespace

platform::Color ColorExtension::HexToColor(std::string_view hex)
{
    const platform::Color transparentBlack{0.0f, 0.0f, 0.0f, 0.0f};

    // Text that carries a "#" anywhere is taken as it is; only a bare digit string gets one.
    std::string_view digits;
    if (hex.find('#') == std::string_view::npos)
        digits = hex;
    else if (hex.front() == '#')
        digits = hex.substr(1);
    else
        return transparentBlack;

    const size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8)
        return transparentBlack;

    int values[8] = {};
    for (size_t i = 0; i < count; ++i)
    {
        values[i] = platform::HexDigitValue(digits[i]);
        if (values[i] < 0)
            return transparentBlack;
    }

    // Short forms double each digit: "F" means "FF".
    const bool shortForm = count <= 4;
    const size_t channels = shortForm ? count : count / 2;
    int bytes[4] = {0, 0, 0, 255};
    for (size_t c = 0; c < channels; ++c)
        bytes[c] = shortForm ? values[c] * 17 : values[2 * c] * 16 + values[2 * c + 1];

    return RGBToColor(bytes[0], bytes[1], bytes[2], static_cast<float>(bytes[3]) / 255.0f);
}

std::string ColorExtension::ColorToHex(platform::Color color)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(8);
    for (const float channel : {color.r, color.g, color.b, color.a})
    {
        const int byte = ChannelToByte(channel);
        text.push_back(Digits[byte >> 4]);
        text.push_back(Digits[byte & 0xF]);
    }
    return text;
}

} // namespace game
