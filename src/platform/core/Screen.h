#pragma once

#include "platform/core/Math.h"

#include <algorithm>

namespace platform
{

// How far notches, rounded corners and system bars reach in from each edge of the screen, in
// pixels; none on the desktop.
struct ScreenInsets
{
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

// The size of the drawing surface in pixels and its density. Set by the window (or by the
// headless run); UI scaling and camera conversions read it.
class Screen
{
public:
    static int Width() { return _width; }
    static int Height() { return _height; }
    static float Dpi() { return _dpi; }
    static void SetSize(int widthPixels, int heightPixels)
    {
        _width = widthPixels > 0 ? widthPixels : 1;
        _height = heightPixels > 0 ? heightPixels : 1;
    }
    static void SetDpi(float dpi) { _dpi = dpi > 0.0f ? dpi : 96.0f; }

    // Negative insets are taken as 0.
    using Insets = ScreenInsets;
    static Insets SafeAreaInsets() { return _insets; }
    static void SetSafeAreaInsets(Insets insets)
    {
        _insets = {std::max(insets.Left, 0), std::max(insets.Right, 0), std::max(insets.Top, 0),
                   std::max(insets.Bottom, 0)};
    }
    // The part of the screen nothing covers, in pixels, origin bottom left; never empty.
    static Rect SafeArea()
    {
        const int width = std::max(_width - _insets.Left - _insets.Right, 1);
        const int height = std::max(_height - _insets.Top - _insets.Bottom, 1);
        const int left = std::min(_insets.Left, _width - width);
        const int bottom = std::min(_insets.Bottom, _height - height);
        return {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(width),
                static_cast<float>(height)};
    }

private:
    // A portrait phone by default, so headless runs lay out as on a device.
    static inline int _width = 1080;
    static inline int _height = 1920;
    static inline float _dpi = 420.0f;
    static inline Insets _insets;
};

} // namespace platform
