#pragma once

#include "platform/core/Math.h"

#include <string>
#include <string_view>

namespace game
{

namespace detail
{
// Opaque colour from three 8-bit channels; usable in constant expressions.
constexpr platform::Color ColorFromBytes(int red, int green, int blue)
{
    return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
            static_cast<float>(blue) / 255.0f, 1.0f};
}
} // namespace detail

// Colour conversions (bytes, hexadecimal text) and the named web colours, opaque, each channel
// byte / 255. The names are fixed: code and scene settings refer to them as spelled here,
// including the lower-case joins (Burlywood, Seashell, ...) and LightGoldenodYellow.
class ColorExtension final
{
public:
    ColorExtension() = delete;

    // Channels 0..255 each, divided by 255 and not clamped; alpha 1.
    static constexpr platform::Color RGBToColor(int red, int green, int blue)
    {
        return detail::ColorFromBytes(red, green, blue);
    }
    // As above with alpha 0..1 taken as it is.
    static constexpr platform::Color RGBToColor(int red, int green, int blue, float alpha)
    {
        platform::Color color = detail::ColorFromBytes(red, green, blue);
        color.a = alpha;
        return color;
    }

    // Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (either case; alpha opaque when absent).
    // Text without any "#" is read as if it started with one. Anything else gives transparent
    // black (0, 0, 0, 0).
    static platform::Color HexToColor(std::string_view hex);

    static constexpr platform::Color WithAlpha(platform::Color color, float alpha)
    {
        color.a = alpha;
        return color;
    }

    // Eight upper-case digits RRGGBBAA without "#": each channel times 255, rounded to the
    // nearest integer and clamped to 0..255 (NaN counts as 0).
    static std::string ColorToHex(platform::Color color);

    static constexpr platform::Color AliceBlue = detail::ColorFromBytes(240, 248, 255);
    static constexpr platform::Color AntiqueWhite = detail::ColorFromBytes(250, 235, 215);
    static constexpr platform::Color Aqua = detail::ColorFromBytes(0, 255, 255);
    static constexpr platform::Color Aquamarine = detail::ColorFromBytes(127, 255, 212);
    static constexpr platform::Color Azure = detail::ColorFromBytes(240, 255, 255);
    static constexpr platform::Color Beige = detail::ColorFromBytes(245, 245, 220);
    static constexpr platform::Color Bisque = detail::ColorFromBytes(255, 228, 196);
    static constexpr platform::Color Black = detail::ColorFromBytes(0, 0, 0);
    static constexpr platform::Color BlanchedAlmond = detail::ColorFromBytes(255, 235, 205);
    static constexpr platform::Color Blue = detail::ColorFromBytes(0, 0, 255);
    static constexpr platform::Color BlueViolet = detail::ColorFromBytes(138, 43, 226);
    static constexpr platform::Color Brown = detail::ColorFromBytes(165, 42, 42);
    static constexpr platform::Color Burlywood = detail::ColorFromBytes(222, 184, 135);
    static constexpr platform::Color CadetBlue = detail::ColorFromBytes(95, 158, 160);
    static constexpr platform::Color Chartreuse = detail::ColorFromBytes(127, 255, 0);
    static constexpr platform::Color Chocolate = detail::ColorFromBytes(210, 105, 30);
    static constexpr platform::Color Coral = detail::ColorFromBytes(255, 127, 80);
    static constexpr platform::Color CornflowerBlue = detail::ColorFromBytes(100, 149, 237);
    static constexpr platform::Color Cornsilk = detail::ColorFromBytes(255, 248, 220);
    static constexpr platform::Color Crimson = detail::ColorFromBytes(220, 20, 60);
    static constexpr platform::Color Cyan = detail::ColorFromBytes(0, 255, 255);
    static constexpr platform::Color DarkBlue = detail::ColorFromBytes(0, 0, 139);
    static constexpr platform::Color DarkCyan = detail::ColorFromBytes(0, 139, 139);
    static constexpr platform::Color DarkGoldenrod = detail::ColorFromBytes(184, 134, 11);
    static constexpr platform::Color DarkGray = detail::ColorFromBytes(169, 169, 169);
    static constexpr platform::Color DarkGreen = detail::ColorFromBytes(0, 100, 0);
    static constexpr platform::Color DarkKhaki = detail::ColorFromBytes(189, 183, 107);
    static constexpr platform::Color DarkMagenta = detail::ColorFromBytes(139, 0, 139);
    static constexpr platform::Color DarkOliveGreen = detail::ColorFromBytes(85, 107, 47);
    static constexpr platform::Color DarkOrange = detail::ColorFromBytes(255, 140, 0);
    static constexpr platform::Color DarkOrchid = detail::ColorFromBytes(153, 50, 204);
    static constexpr platform::Color DarkRed = detail::ColorFromBytes(139, 0, 0);
    static constexpr platform::Color DarkSalmon = detail::ColorFromBytes(233, 150, 122);
    static constexpr platform::Color DarkSeaGreen = detail::ColorFromBytes(143, 188, 143);
    static constexpr platform::Color DarkSlateBlue = detail::ColorFromBytes(72, 61, 139);
    static constexpr platform::Color DarkSlateGray = detail::ColorFromBytes(47, 79, 79);
    static constexpr platform::Color DarkTurquoise = detail::ColorFromBytes(0, 206, 209);
    static constexpr platform::Color DarkViolet = detail::ColorFromBytes(148, 0, 211);
    static constexpr platform::Color DeepPink = detail::ColorFromBytes(255, 20, 147);
    static constexpr platform::Color DeepSkyBlue = detail::ColorFromBytes(0, 191, 255);
    static constexpr platform::Color DimGray = detail::ColorFromBytes(105, 105, 105);
    static constexpr platform::Color DodgerBlue = detail::ColorFromBytes(30, 144, 255);
    static constexpr platform::Color FireBrick = detail::ColorFromBytes(178, 34, 34);
    static constexpr platform::Color FloralWhite = detail::ColorFromBytes(255, 250, 240);
    static constexpr platform::Color ForestGreen = detail::ColorFromBytes(34, 139, 34);
    static constexpr platform::Color Fuchsia = detail::ColorFromBytes(255, 0, 255);
    static constexpr platform::Color Gainsboro = detail::ColorFromBytes(220, 220, 220);
    static constexpr platform::Color GhostWhite = detail::ColorFromBytes(248, 248, 255);
    static constexpr platform::Color Gold = detail::ColorFromBytes(255, 215, 0);
    static constexpr platform::Color Goldenrod = detail::ColorFromBytes(218, 165, 32);
    static constexpr platform::Color Gray = detail::ColorFromBytes(128, 128, 128);
    static constexpr platform::Color Green = detail::ColorFromBytes(0, 128, 0);
    static constexpr platform::Color GreenYellow = detail::ColorFromBytes(173, 255, 47);
    static constexpr platform::Color Honeydew = detail::ColorFromBytes(240, 255, 240);
    static constexpr platform::Color HotPink = detail::ColorFromBytes(255, 105, 180);
    static constexpr platform::Color IndianRed = detail::ColorFromBytes(205, 92, 92);
    static constexpr platform::Color Indigo = detail::ColorFromBytes(75, 0, 130);
    static constexpr platform::Color Ivory = detail::ColorFromBytes(255, 255, 240);
    static constexpr platform::Color Khaki = detail::ColorFromBytes(240, 230, 140);
    static constexpr platform::Color Lavender = detail::ColorFromBytes(230, 230, 250);
    static constexpr platform::Color Lavenderblush = detail::ColorFromBytes(255, 240, 245);
    static constexpr platform::Color LawnGreen = detail::ColorFromBytes(124, 252, 0);
    static constexpr platform::Color LemonChiffon = detail::ColorFromBytes(255, 250, 205);
    static constexpr platform::Color LightBlue = detail::ColorFromBytes(173, 216, 230);
    static constexpr platform::Color LightCoral = detail::ColorFromBytes(240, 128, 128);
    static constexpr platform::Color LightCyan = detail::ColorFromBytes(224, 255, 255);
    static constexpr platform::Color LightGoldenodYellow = detail::ColorFromBytes(250, 250, 210);
    static constexpr platform::Color LightGray = detail::ColorFromBytes(211, 211, 211);
    static constexpr platform::Color LightGreen = detail::ColorFromBytes(144, 238, 144);
    static constexpr platform::Color LightPink = detail::ColorFromBytes(255, 182, 193);
    static constexpr platform::Color LightSalmon = detail::ColorFromBytes(255, 160, 122);
    static constexpr platform::Color LightSeaGreen = detail::ColorFromBytes(32, 178, 170);
    static constexpr platform::Color LightSkyBlue = detail::ColorFromBytes(135, 206, 250);
    static constexpr platform::Color LightSlateGray = detail::ColorFromBytes(119, 136, 153);
    static constexpr platform::Color LightSteelBlue = detail::ColorFromBytes(176, 196, 222);
    static constexpr platform::Color LightYellow = detail::ColorFromBytes(255, 255, 224);
    static constexpr platform::Color Lime = detail::ColorFromBytes(0, 255, 0);
    static constexpr platform::Color LimeGreen = detail::ColorFromBytes(50, 205, 50);
    static constexpr platform::Color Linen = detail::ColorFromBytes(250, 240, 230);
    static constexpr platform::Color Magenta = detail::ColorFromBytes(255, 0, 255);
    static constexpr platform::Color Maroon = detail::ColorFromBytes(128, 0, 0);
    static constexpr platform::Color MediumAquamarine = detail::ColorFromBytes(102, 205, 170);
    static constexpr platform::Color MediumBlue = detail::ColorFromBytes(0, 0, 205);
    static constexpr platform::Color MediumOrchid = detail::ColorFromBytes(186, 85, 211);
    static constexpr platform::Color MediumPurple = detail::ColorFromBytes(147, 112, 219);
    static constexpr platform::Color MediumSeaGreen = detail::ColorFromBytes(60, 179, 113);
    static constexpr platform::Color MediumSlateBlue = detail::ColorFromBytes(123, 104, 238);
    static constexpr platform::Color MediumSpringGreen = detail::ColorFromBytes(0, 250, 154);
    static constexpr platform::Color MediumTurquoise = detail::ColorFromBytes(72, 209, 204);
    static constexpr platform::Color MediumVioletRed = detail::ColorFromBytes(199, 21, 133);
    static constexpr platform::Color MidnightBlue = detail::ColorFromBytes(25, 25, 112);
    static constexpr platform::Color Mintcream = detail::ColorFromBytes(245, 255, 250);
    static constexpr platform::Color MistyRose = detail::ColorFromBytes(255, 228, 225);
    static constexpr platform::Color Moccasin = detail::ColorFromBytes(255, 228, 181);
    static constexpr platform::Color NavajoWhite = detail::ColorFromBytes(255, 222, 173);
    static constexpr platform::Color Navy = detail::ColorFromBytes(0, 0, 128);
    static constexpr platform::Color OldLace = detail::ColorFromBytes(253, 245, 230);
    static constexpr platform::Color Olive = detail::ColorFromBytes(128, 128, 0);
    static constexpr platform::Color Olivedrab = detail::ColorFromBytes(107, 142, 35);
    static constexpr platform::Color Orange = detail::ColorFromBytes(255, 165, 0);
    static constexpr platform::Color Orangered = detail::ColorFromBytes(255, 69, 0);
    static constexpr platform::Color Orchid = detail::ColorFromBytes(218, 112, 214);
    static constexpr platform::Color PaleGoldenrod = detail::ColorFromBytes(238, 232, 170);
    static constexpr platform::Color PaleGreen = detail::ColorFromBytes(152, 251, 152);
    static constexpr platform::Color PaleTurquoise = detail::ColorFromBytes(175, 238, 238);
    static constexpr platform::Color PaleVioletred = detail::ColorFromBytes(219, 112, 147);
    static constexpr platform::Color PapayaWhip = detail::ColorFromBytes(255, 239, 213);
    static constexpr platform::Color PeachPuff = detail::ColorFromBytes(255, 218, 185);
    static constexpr platform::Color Peru = detail::ColorFromBytes(205, 133, 63);
    static constexpr platform::Color Pink = detail::ColorFromBytes(255, 192, 203);
    static constexpr platform::Color Plum = detail::ColorFromBytes(221, 160, 221);
    static constexpr platform::Color PowderBlue = detail::ColorFromBytes(176, 224, 230);
    static constexpr platform::Color Purple = detail::ColorFromBytes(128, 0, 128);
    static constexpr platform::Color Red = detail::ColorFromBytes(255, 0, 0);
    static constexpr platform::Color RosyBrown = detail::ColorFromBytes(188, 143, 143);
    static constexpr platform::Color RoyalBlue = detail::ColorFromBytes(65, 105, 225);
    static constexpr platform::Color SaddleBrown = detail::ColorFromBytes(139, 69, 19);
    static constexpr platform::Color Salmon = detail::ColorFromBytes(250, 128, 114);
    static constexpr platform::Color SandyBrown = detail::ColorFromBytes(244, 164, 96);
    static constexpr platform::Color SeaGreen = detail::ColorFromBytes(46, 139, 87);
    static constexpr platform::Color Seashell = detail::ColorFromBytes(255, 245, 238);
    static constexpr platform::Color Sienna = detail::ColorFromBytes(160, 82, 45);
    static constexpr platform::Color Silver = detail::ColorFromBytes(192, 192, 192);
    static constexpr platform::Color SkyBlue = detail::ColorFromBytes(135, 206, 235);
    static constexpr platform::Color SlateBlue = detail::ColorFromBytes(106, 90, 205);
    static constexpr platform::Color SlateGray = detail::ColorFromBytes(112, 128, 144);
    static constexpr platform::Color Snow = detail::ColorFromBytes(255, 250, 250);
    static constexpr platform::Color SpringGreen = detail::ColorFromBytes(0, 255, 127);
    static constexpr platform::Color SteelBlue = detail::ColorFromBytes(70, 130, 180);
    static constexpr platform::Color Tan = detail::ColorFromBytes(210, 180, 140);
    static constexpr platform::Color Teal = detail::ColorFromBytes(0, 128, 128);
    static constexpr platform::Color Thistle = detail::ColorFromBytes(216, 191, 216);
    static constexpr platform::Color Tomato = detail::ColorFromBytes(255, 99, 71);
    static constexpr platform::Color Turquoise = detail::ColorFromBytes(64, 224, 208);
    static constexpr platform::Color Violet = detail::ColorFromBytes(238, 130, 238);
    static constexpr platform::Color Wheat = detail::ColorFromBytes(245, 222, 179);
    static constexpr platform::Color White = detail::ColorFromBytes(255, 255, 255);
    static constexpr platform::Color WhiteSmoke = detail::ColorFromBytes(245, 245, 245);
    static constexpr platform::Color Yellow = detail::ColorFromBytes(255, 255, 0);
    static constexpr platform::Color YellowGreen = detail::ColorFromBytes(154, 205, 50);
};

} // namespace game
