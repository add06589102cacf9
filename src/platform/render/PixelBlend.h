#pragma once

#include <SDL.h>
#include <cstdint>

namespace platform
{

// Blending done on a surface's pixels by our own code, where SDL's software renderer has no
// fast path of its own.
namespace PixelBlend
{
// Puts a premultiplied image over a 32-bit surface whose alpha is the top byte (or whose top
// byte is unused, as in a window's surface), each channel
// becoming image + surface * (1 - image alpha). The image has at's size with rows packed and
// the surface's channel order; only the part inside the surface and the clip (when given) is
// touched.
void Premultiplied(SDL_Surface& surface, const uint32_t* image, SDL_Rect at, const SDL_Rect* clip);
} // namespace PixelBlend

} // namespace platform
