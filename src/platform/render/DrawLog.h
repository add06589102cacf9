#pragma once

#include <SDL.h>
#include <vector>

namespace platform
{

// Every call one frame makes into the SDL renderer, in order: clears, fills, texture copies
// (with the clip, colour and flip they had) and triangle fans. The renderer writes into the log
// it is given while it draws, so a test can see what a frame cost and a benchmark can replay
// the same calls in a plain loop. Drawing goes through Copy, Fill and the others whether a log
// is set or not.
class DrawLog
{
public:
    enum class Kind
    {
        Clear,
        Fill,
        Copy,
        Geometry,
    };
    struct Call
    {
        Kind What = Kind::Copy;
        SDL_Texture* Texture = nullptr;
        SDL_Rect Source{}; // all of the texture when empty
        SDL_FRect Dest{};
        double AngleDegrees = 0.0;
        SDL_RendererFlip Flip = SDL_FLIP_NONE;
        SDL_Color Color{255, 255, 255, 255}; // the texture's modulation, or the fill colour
        bool Clipped = false;
        SDL_Rect Clip{};
        std::vector<SDL_Vertex> Vertices;
    };

    const std::vector<Call>& Calls() const { return _calls; }
    void Clear() { _calls.clear(); }
    // Copies drawn at a size other than the part of the texture they show: SDL's slow scaled
    // path. Rotated or flipped copies take the rotating path and are not counted.
    int ScaledCopies() const;
    // Clears and fills that cover the whole target of the given size.
    int FullFills(int widthPixels, int heightPixels) const;

    // The log that drawing records into, or null.
    static void SetCurrent(DrawLog* log) { _current = log; }

    static void ClearTarget(SDL_Renderer* target, SDL_Color color);
    static void Fill(SDL_Renderer* target, const SDL_FRect& dest, SDL_Color color);
    static void Copy(SDL_Renderer* target, SDL_Texture* texture, const SDL_Rect* source,
                     const SDL_FRect& dest, double angleDegrees = 0.0, SDL_RendererFlip flip = SDL_FLIP_NONE);
    static void Geometry(SDL_Renderer* target, SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices);
    // Draws a recorded call again, with its clip and colour.
    static void Replay(SDL_Renderer* target, const Call& call);

private:
    static Call& Record(SDL_Renderer* target, Kind what);

    static inline DrawLog* _current = nullptr;
    std::vector<Call> _calls;
};

} // namespace platform
