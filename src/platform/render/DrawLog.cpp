/*
 * Each drawing function branches on the shared current log: with none set it calls SDL at once,
 * otherwise it appends a call holding the arguments and the clip and texture state of that moment.
 * Replay turns such a call back into SDL calls after restoring that state, so a log can be drawn
 * later or repeatedly. Composite goes through Replay even when drawing at once, which keeps its
 * surface blending in one place. Comparing two logs value by value tells whether they would draw
 * the same, and the counting methods read a log without drawing.
 */
#include "platform/render/DrawLog.h"

#include "platform/render/PixelBlend.h"
#include "platform/render/RenderSurface.h"

#include <algorithm>
#include <cmath>

namespace platform
{
namespace
{
// The pixels SDL's software renderer covers for a destination edge.
int Pixels(float size)
{
    // The fraction is dropped, not rounded: an edge of 32.7 gives 32, so a 32-pixel source drawn
    // at that width counts as unscaled, while 33.0 counts as scaled.
    return static_cast<int>(size);
}
} // namespace

int DrawLog::ScaledCopies() const
{
    int scaled = 0;
    for (const Call& call : _calls)
    {
        if (call.What != Kind::Copy || call.Texture == nullptr || call.AngleDegrees != 0.0 ||
            call.Flip != SDL_FLIP_NONE)
            continue;
        int w = call.Source.w;
        int h = call.Source.h;
        // A copy recorded without a source rectangle has an empty one, so the texture's own size
        // stands in for it.
        if (w <= 0 || h <= 0)
            SDL_QueryTexture(call.Texture, nullptr, nullptr, &w, &h);
        if (Pixels(call.Dest.w) != w || Pixels(call.Dest.h) != h)
            ++scaled;
    }
    return scaled;
}

int DrawLog::FullFills(int widthPixels, int heightPixels) const
{
    int full = 0;
    for (const Call& call : _calls)
    {
        // The rectangle may reach past the target. For 1280 by 720, a fill at (-2, -2) sized 1284
        // by 724 covers it, since its far corner is (1282, 722); one only 1279.5 wide from x = 0
        // does not.
        const bool covers = call.Dest.x <= 0.0f && call.Dest.y <= 0.0f &&
                            call.Dest.x + call.Dest.w >= static_cast<float>(widthPixels) &&
                            call.Dest.y + call.Dest.h >= static_cast<float>(heightPixels);
        // A clear is recorded with no rectangle, so its covers is false and it has to be counted
        // by kind.
        if (call.What == Kind::Clear || (call.What == Kind::Fill && covers))
            ++full;
    }
    return full;
}

namespace
{
bool SameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameRect(const SDL_FRect& a, const SDL_FRect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b)
{
    return a.position.x == b.position.x && a.position.y == b.position.y && SameColor(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

// Textures and composed images are compared by address, not by content. The generation tells apart
// two images composed in turn into the same buffer. The clip rectangle matters only when clipping
// is on, and floats must match exactly.
bool SameCall(const DrawLog::Call& a, const DrawLog::Call& b)
{
    return a.What == b.What && a.Texture == b.Texture && SameRect(a.Source, b.Source) &&
           SameRect(a.Dest, b.Dest) && a.AngleDegrees == b.AngleDegrees && a.Flip == b.Flip &&
           SameColor(a.Color, b.Color) && a.Blend == b.Blend && a.Clipped == b.Clipped &&
           a.Pixels == b.Pixels && a.Generation == b.Generation && (!a.Clipped || SameRect(a.Clip, b.Clip)) &&
           std::equal(a.Vertices.begin(), a.Vertices.end(), b.Vertices.begin(), b.Vertices.end(), SameVertex);
}
} // namespace

bool DrawLog::SameAs(const DrawLog& other) const
{
    // Passing both end iterators makes logs of different lengths unequal instead of reading past
    // the shorter one.
    return std::equal(_calls.begin(), _calls.end(), other._calls.begin(), other._calls.end(), SameCall);
}

void DrawLog::ReplayAll(SDL_Renderer* target) const
{
    for (const Call& call : _calls)
        Replay(target, call);
    // Replay leaves the last call's clip on the target, which would otherwise cut whatever is
    // drawn next.
    SDL_RenderSetClipRect(target, nullptr);
}

// Needs a current log. The returned reference points into that log's vector, so it has to be
// filled in before another call is recorded, as growth may move the elements.
DrawLog::Call& DrawLog::Record(SDL_Renderer* target, Kind what)
{
    Call& call = _current->_calls.emplace_back();
    call.What = what;
    // Clipping is read from the renderer itself, so callers set it on the target in the same way
    // whether they record or draw.
    call.Clipped = SDL_RenderIsClipEnabled(target) == SDL_TRUE;
    if (call.Clipped)
        SDL_RenderGetClipRect(target, &call.Clip);
    return call;
}

void DrawLog::ClearTarget(SDL_Renderer* target, SDL_Color color)
{
    if (_current != nullptr)
    {
        Record(target, Kind::Clear).Color = color;
        return;
    }
    SDL_SetRenderDrawColor(target, color.r, color.g, color.b, color.a);
    SDL_RenderClear(target);
}

void DrawLog::Fill(SDL_Renderer* target, const SDL_FRect& dest, SDL_Color color)
{
    if (_current == nullptr)
    {
        SDL_SetRenderDrawColor(target, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(target, &dest);
        return;
    }
    Call& call = Record(target, Kind::Fill);
    call.Dest = dest;
    call.Color = color;
}

void DrawLog::Copy(SDL_Renderer* target, SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dest,
                   double angleDegrees, SDL_RendererFlip flip)
{
    if (_current == nullptr)
    {
        if (angleDegrees != 0.0 || flip != SDL_FLIP_NONE)
            SDL_RenderCopyExF(target, texture, source, &dest, angleDegrees, nullptr, flip);
        else
            SDL_RenderCopyF(target, texture, source, &dest);
        return;
    }
    Call& call = Record(target, Kind::Copy);
    call.Texture = texture;
    // A null source leaves the recorded rectangle empty, and Replay turns that back into null,
    // meaning the whole texture.
    if (source != nullptr)
        call.Source = *source;
    call.Dest = dest;
    call.AngleDegrees = angleDegrees;
    call.Flip = flip;
    // Modulation and blending belong to the texture, not to the call. They are saved here because
    // the same texture may be drawn again with another tint before the log is replayed.
    SDL_GetTextureColorMod(texture, &call.Color.r, &call.Color.g, &call.Color.b);
    SDL_GetTextureAlphaMod(texture, &call.Color.a);
    SDL_GetTextureBlendMode(texture, &call.Blend);
}

void DrawLog::Geometry(SDL_Renderer* target, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices)
{
    if (_current == nullptr)
    {
        SDL_RenderGeometry(target, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
        return;
    }
    Call& call = Record(target, Kind::Geometry);
    call.Texture = texture;
    // The vertices are copied, so the caller may reuse its buffer as soon as this returns.
    call.Vertices = vertices;
    if (texture != nullptr)
    {
        SDL_GetTextureColorMod(texture, &call.Color.r, &call.Color.g, &call.Color.b);
        SDL_GetTextureAlphaMod(texture, &call.Color.a);
        SDL_GetTextureBlendMode(texture, &call.Blend);
    }
}

void DrawLog::Composite(SDL_Renderer* target, const uint32_t* pixels, const SDL_Rect& at, unsigned generation)
{
    Call call;
    call.What = Kind::Composite;
    call.Pixels = pixels;
    call.Generation = generation;
    call.Dest = {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w),
                 static_cast<float>(at.h)};
    if (_current == nullptr)
    {
        // Replay sets the clip from the call, so the target's present clip is read first; it then
        // both limits the image and is still in place afterwards.
        call.Clipped = SDL_RenderIsClipEnabled(target) == SDL_TRUE;
        if (call.Clipped)
            SDL_RenderGetClipRect(target, &call.Clip);
        Replay(target, call);
        return;
    }
    Call& recorded = Record(target, Kind::Composite);
    // The whole entry is overwritten below, so the clip that Record captured is carried over
    // first.
    call.Clipped = recorded.Clipped;
    call.Clip = recorded.Clip;
    recorded = call;
}

void DrawLog::Replay(SDL_Renderer* target, const Call& call)
{
    // Set for every call, with null switching clipping off, so a call never inherits the clip of
    // the one before it.
    SDL_RenderSetClipRect(target, call.Clipped ? &call.Clip : nullptr);
    switch (call.What)
    {
    case Kind::Clear:
        SDL_SetRenderDrawColor(target, call.Color.r, call.Color.g, call.Color.b, call.Color.a);
        SDL_RenderClear(target);
        break;
    case Kind::Fill:
        SDL_SetRenderDrawColor(target, call.Color.r, call.Color.g, call.Color.b, call.Color.a);
        SDL_RenderFillRectF(target, &call.Dest);
        break;
    case Kind::Copy:
    {
        // These settings stay on the texture after the call.
        SDL_SetTextureColorMod(call.Texture, call.Color.r, call.Color.g, call.Color.b);
        SDL_SetTextureAlphaMod(call.Texture, call.Color.a);
        SDL_SetTextureBlendMode(call.Texture, call.Blend);
        const SDL_Rect* source = call.Source.w > 0 && call.Source.h > 0 ? &call.Source : nullptr;
        if (call.AngleDegrees != 0.0 || call.Flip != SDL_FLIP_NONE)
            SDL_RenderCopyExF(target, call.Texture, source, &call.Dest, call.AngleDegrees, nullptr,
                              call.Flip);
        else
            SDL_RenderCopyF(target, call.Texture, source, &call.Dest);
        break;
    }
    case Kind::Geometry:
        if (call.Texture != nullptr)
        {
            SDL_SetTextureColorMod(call.Texture, call.Color.r, call.Color.g, call.Color.b);
            SDL_SetTextureAlphaMod(call.Texture, call.Color.a);
            SDL_SetTextureBlendMode(call.Texture, call.Blend);
        }
        SDL_RenderGeometry(target, call.Texture, call.Vertices.data(), static_cast<int>(call.Vertices.size()),
                           nullptr, 0);
        break;
    case Kind::Composite:
        if (SDL_Rect viewport{}; call.Pixels != nullptr)
            if (SDL_Surface* surface = RenderSurface::PixelsOf(target, viewport))
            {
                // What SDL still holds is drawn first, so the image lands on it. Places and
                // clips are the viewport's, as for SDL's own drawing.
                SDL_RenderFlush(target);
                // Blending bypasses SDL's viewport, so its offset is added by hand: with the
                // viewport at (10, 20), an image at (5, 5) lands at (15, 25) in the surface.
                const SDL_Rect at{viewport.x + static_cast<int>(call.Dest.x),
                                  viewport.y + static_cast<int>(call.Dest.y), static_cast<int>(call.Dest.w),
                                  static_cast<int>(call.Dest.h)};
                SDL_Rect clip = viewport;
                if (call.Clipped)
                {
                    const SDL_Rect inView{viewport.x + call.Clip.x, viewport.y + call.Clip.y, call.Clip.w,
                                          call.Clip.h};
                    // A clip wholly outside the viewport leaves nothing to draw, and the break
                    // leaves the switch before any blending.
                    if (!SDL_IntersectRect(&viewport, &inView, &clip))
                        break;
                }
                PixelBlend::Premultiplied(*surface, call.Pixels, at, &clip);
            }
        break;
    }
}

} // namespace platform
