#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;

namespace platform
{

// An image in memory with a software SDL renderer drawing into it: screenshots of headless
// runs and pixel checks in tests. Needs no window and no video driver.
class RenderSurface
{
public:
    struct Pixel
    {
        uint8_t r = 0;
        uint8_t g = 0;
        uint8_t b = 0;
        uint8_t a = 0;
        bool operator==(const Pixel&) const = default;
    };

    RenderSurface(int width, int height);
    RenderSurface(const RenderSurface&) = delete;
    RenderSurface& operator=(const RenderSurface&) = delete;
    ~RenderSurface();

    // False when the surface or its renderer could not be made.
    bool Valid() const { return _renderer != nullptr; }
    SDL_Renderer* Target() const { return _renderer; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    // The colour at a pixel, origin bottom left as screen points are; outside reads zero.
    Pixel At(int x, int y) const;
    // Writes the image as a PNG; false (and a log line) when it cannot.
    bool SavePng(const std::string& path) const;

    // The 32-bit image a software renderer draws into, when drawing code may write its pixels
    // itself (after flushing the renderer): a live RenderSurface's, or a window's surface under
    // SDL's software renderer. viewport is where the renderer's drawing lands in it. Null for a
    // renderer that draws elsewhere (a graphics card) or into a texture now.
    static SDL_Surface* PixelsOf(SDL_Renderer* renderer, SDL_Rect& viewport);
    // The surface's pixel format with its unused top byte taken as alpha (ARGB8888 for RGB888),
    // or 0 when the surface's pixels are not 32-bit with the top byte free for alpha.
    static uint32_t FormatWithAlpha(const SDL_Surface& surface);

private:
    void Flush() const;

    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    int _width = 0;
    int _height = 0;
};

} // namespace platform
