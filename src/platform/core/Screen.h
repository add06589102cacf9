#pragma once

namespace platform
{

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

private:
    // A portrait phone by default, so headless runs lay out as on a device.
    static inline int _width = 1080;
    static inline int _height = 1920;
    static inline float _dpi = 420.0f;
};

} // namespace platform
