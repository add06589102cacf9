#pragma once

#include "platform/core/Math.h"

#include <SDL.h>
#include <vector>

namespace platform
{

class Canvas;
class Graphic;
class Image;
class RectMask;
class SpriteTextures;
class Text;
class TextPieces;

// Draws the root canvases in their drawing order over the world: in each, the active graphics
// in hierarchy order, clipped to the masks above them. The canvases, their graphics and the
// masks above each graphic are listed once and kept until the hierarchy, the set of graphics
// or the set of enabled masks changes; each mask's rectangle is measured once a frame.
class CanvasPass
{
public:
    void Draw(SDL_Renderer* target, SpriteTextures& textures, TextPieces& texts);

private:
    struct Drawn
    {
        const Graphic* Shown = nullptr;
        const Image* AsImage = nullptr; // the graphic as what it is, or null
        const Text* AsText = nullptr;
        // The masks above it: _chains[ChainBegin .. ChainBegin + ChainCount) index _masks.
        size_t ChainBegin = 0;
        size_t ChainCount = 0;
    };
    struct CanvasList
    {
        const Canvas* Root = nullptr;
        std::vector<Drawn> Graphics;
    };

    void List();
    size_t MaskIndex(const RectMask& mask);
    // Sets the clip rectangle of the masks above the graphic; false when nothing is visible.
    bool Clip(SDL_Renderer* target, const Drawn& drawn);
    void DrawImage(SDL_Renderer* target, SpriteTextures& textures, const Image& image);
    void Radial(SDL_Renderer* target, Rect rect, float fill, SDL_Texture* texture, SDL_Color tint);

    std::vector<CanvasList> _canvases;
    std::vector<const RectMask*> _masks;
    std::vector<size_t> _chains;
    std::vector<Rect> _maskRects; // this frame's, by mask
    std::vector<bool> _maskHasRect;
    unsigned _hierarchyVersion = ~0u;
    unsigned _graphicsVersion = ~0u;
    unsigned _masksVersion = ~0u;
    std::vector<SDL_Vertex> _vertices;
};

} // namespace platform
