#pragma once

#include <SDL.h>
#include <cstdint>
#include <vector>

namespace platform
{

// Every call one frame makes into the SDL renderer, in order: clears, fills, texture copies
// (with the clip, colour, blending and flip they had), triangle fans and composed images. The renderer
// records a frame here first and sends it to SDL only when it differs from the frame on the screen, so an
// unchanged frame costs no drawing; a test can see what a frame cost and a benchmark can replay
// the same calls in a plain loop. Drawing goes through Copy, Fill and the others: with a
// current log they record into it, without one they draw at once.
class DrawLog
{
public:
    enum class Kind
    {
        Clear,
        Fill,
        Copy,
        Geometry,
        // A premultiplied image put straight into the target's software surface.
        Composite,
    };
    struct Call
    {
        Kind What = Kind::Copy;
        SDL_Texture* Texture = nullptr;
        SDL_Rect Source{}; // all of the texture when empty
        SDL_FRect Dest{};
        double AngleDegrees = 0.0;
        SDL_RendererFlip Flip = SDL_FLIP_NONE;
        SDL_Color Color{255, 255, 255, 255};       // the texture's modulation, or the fill colour
        SDL_BlendMode Blend = SDL_BLENDMODE_BLEND; // the texture's
        bool Clipped = false;
        SDL_Rect Clip{};
        std::vector<SDL_Vertex> Vertices;
        // A composite's image: Dest's size, rows packed, in the target surface's pixel format.
        const uint32_t* Pixels = nullptr;
        unsigned Generation = 0; // new for every image composed
    };

    const std::vector<Call>& Calls() const { return _calls; }
    void Clear() { _calls.clear(); }
    void Append(const DrawLog& other)
    {
        _calls.insert(_calls.end(), other._calls.begin(), other._calls.end());
    }
    // The same calls in the same order with the same values: the same image.
    bool SameAs(const DrawLog& other) const;
    // Draws every call of the log into the target.
    void ReplayAll(SDL_Renderer* target) const;
    // Copies drawn at a size other than the part of the texture they show: SDL's slow scaled
    // path. Rotated or flipped copies take the rotating path and are not counted.
    int ScaledCopies() const;
    // Clears and fills that cover the whole target of the given size.
    int FullFills(int widthPixels, int heightPixels) const;

    // The log that drawing records into, or null.
    static void SetCurrent(DrawLog* log) { _current = log; }
    static DrawLog* Current() { return _current; }
    // Counts every texture made or destroyed by the renderer's caches: a frame recorded after a
    // change may name a new texture at an old one's address, and is never taken as unchanged.
    static unsigned TexturesVersion() { return _texturesVersion; }
    static void TexturesChanged() { ++_texturesVersion; }

    static void ClearTarget(SDL_Renderer* target, SDL_Color color);
    static void Fill(SDL_Renderer* target, const SDL_FRect& dest, SDL_Color color);
    static void Copy(SDL_Renderer* target, SDL_Texture* texture, const SDL_Rect* source,
                     const SDL_FRect& dest, double angleDegrees = 0.0, SDL_RendererFlip flip = SDL_FLIP_NONE);
    static void Geometry(SDL_Renderer* target, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices);
    // Puts an image of premultiplied pixels at the rectangle of a target that draws into a
    // software surface (RenderSurface::PixelsOf); elsewhere it draws nothing. The pixels must
    // stay until the call is replayed.
    static void Composite(SDL_Renderer* target, const uint32_t* pixels, const SDL_Rect& at,
                          unsigned generation);
    // Draws a recorded call again, with its clip and colour.
    static void Replay(SDL_Renderer* target, const Call& call);

private:
    static Call& Record(SDL_Renderer* target, Kind what);

    static inline DrawLog* _current = nullptr;
    static inline unsigned _texturesVersion = 0;
    std::vector<Call> _calls;
};

} // namespace platform
