#pragma once

#include "platform/core/Math.h"
#include "platform/core/Screen.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform
{

// Conversions between the engine's values and SDL's, shared by the renderer's passes.
namespace SdlConvert
{
inline uint8_t Channel(float value)
{
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(value) * 255.0f));
}

inline SDL_Color ToSdl(Color color)
{
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

// A screen rectangle (origin bottom left) in SDL's coordinates (origin top left).
inline SDL_FRect ToSdlRect(Rect r)
{
    return {r.x, static_cast<float>(Screen::Height()) - r.YMax(), r.width, r.height};
}

// A destination within a pixel of the texture's own size becomes exactly that size on whole
// pixels about the same centre, so SDL copies the texture without scaling it.
inline SDL_FRect AtTextureSize(SDL_FRect dest, int textureW, int textureH)
{
    const float w = static_cast<float>(textureW);
    const float h = static_cast<float>(textureH);
    if (!(std::fabs(dest.w - w) < 1.0f) || !(std::fabs(dest.h - h) < 1.0f))
        return dest;
    return {std::round(dest.x + 0.5f * (dest.w - w)), std::round(dest.y + 0.5f * (dest.h - h)), w, h};
}

// The bytes of a texture's pixels, at four a pixel.
inline size_t TextureBytes(SDL_Texture* texture)
{
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}
} // namespace SdlConvert

} // namespace platform
