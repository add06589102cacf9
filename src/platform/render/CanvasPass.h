#pragma once

#include "platform/core/Math.h"

#include <SDL.h>
#include <vector>

namespace platform
{

class Canvas;
class Graphic;
class Image;
class SpriteTextures;
class TextPieces;

// Draws the root canvases in their drawing order over the world: in each, the active graphics
// in hierarchy order, clipped to the masks above them.
class CanvasPass
{
public:
    void Draw(SDL_Renderer* target, SpriteTextures& textures, TextPieces& texts);

private:
    // Sets the clip rectangle of the masks above the graphic; false when nothing is visible.
    bool ClipOf(SDL_Renderer* target, const Graphic& graphic);
    void DrawImage(SDL_Renderer* target, SpriteTextures& textures, const Image& image);
    void Radial(SDL_Renderer* target, Rect rect, float fill, SDL_Texture* texture, SDL_Color tint);

    std::vector<Canvas*> _rootCanvases;
    unsigned _hierarchyVersion = ~0u;
    unsigned _graphicsVersion = ~0u;
    std::vector<SDL_Vertex> _vertices;
};

} // namespace platform
