#include "platform/render/RenderSurface.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <vector>

namespace platform
{
namespace
{
struct Made
{
    const SDL_Renderer* Renderer = nullptr;
    SDL_Surface* Surface = nullptr;
};
// The live surfaces; a few at most.
std::vector<Made>& Live()
{
    static std::vector<Made> live;
    return live;
}
} // namespace

SDL_Surface* RenderSurface::PixelsOf(SDL_Renderer* renderer, SDL_Rect& viewport)
{
    viewport = {};
    if (renderer == nullptr || SDL_GetRenderTarget(renderer) != nullptr)
        return nullptr;
    SDL_Surface* surface = nullptr;
    for (const Made& made : Live())
        if (made.Renderer == renderer)
            surface = made.Surface;
    SDL_RendererInfo info{};
    if (surface == nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        if (SDL_Window* window = SDL_RenderGetWindow(renderer))
            surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || FormatWithAlpha(*surface) == 0)
        return nullptr;
    SDL_RenderGetViewport(renderer, &viewport);
    return surface;
}

uint32_t RenderSurface::FormatWithAlpha(const SDL_Surface& surface)
{
    switch (surface.format->format)
    {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB888:
        return SDL_PIXELFORMAT_ARGB8888;
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_BGR888:
        return SDL_PIXELFORMAT_ABGR8888;
    default:
        return 0;
    }
}

RenderSurface::RenderSurface(int width, int height)
    : _width(width > 0 ? width : 1), _height(height > 0 ? height : 1)
{
    _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface == nullptr)
    {
        Log::Error(std::string("RenderSurface: cannot make the surface: ") + SDL_GetError());
        return;
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (_renderer == nullptr)
    {
        Log::Error(std::string("RenderSurface: cannot make the renderer: ") + SDL_GetError());
        return;
    }
    Live().push_back({_renderer, _surface});
}

RenderSurface::~RenderSurface()
{
    std::vector<Made>& live = Live();
    live.erase(
        std::remove_if(live.begin(), live.end(), [this](const Made& m) { return m.Renderer == _renderer; }),
        live.end());
    if (_renderer != nullptr)
        SDL_DestroyRenderer(_renderer);
    if (_surface != nullptr)
        SDL_FreeSurface(_surface);
}

void RenderSurface::Flush() const
{
    if (_renderer != nullptr)
        SDL_RenderFlush(_renderer);
}

RenderSurface::Pixel RenderSurface::At(int x, int y) const
{
    if (_surface == nullptr || x < 0 || y < 0 || x >= _width || y >= _height)
        return {};
    Flush();
    const int row = _height - 1 - y;
    const auto* bytes = static_cast<const uint8_t*>(_surface->pixels);
    uint32_t value = 0;
    SDL_memcpy(&value,
               bytes + static_cast<size_t>(row) * static_cast<size_t>(_surface->pitch) +
                   static_cast<size_t>(x) * 4u,
               sizeof value);
    Pixel pixel;
    SDL_GetRGBA(value, _surface->format, &pixel.r, &pixel.g, &pixel.b, &pixel.a);
    return pixel;
}

bool RenderSurface::SavePng(const std::string& path) const
{
    if (_surface == nullptr)
        return false;
    Flush();
    if (IMG_SavePNG(_surface, path.c_str()) != 0)
    {
        Log::Error("RenderSurface: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace platform
