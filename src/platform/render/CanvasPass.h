#pragma once

#include "platform/core/Math.h"
#include "platform/render/DrawLog.h"

#include <SDL.h>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform
{

class Canvas;
class ComposedLayer;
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
//
// On a target that draws into a software surface, the graphics below an enabled ComposedLayer
// are drawn into one premultiplied image, made again only when the calls they make or the
// textures they name change, and that image is blended into the surface each frame. Elsewhere
// they are drawn one by one.
class CanvasPass
{
public:
    CanvasPass() = default;
    CanvasPass(const CanvasPass&) = delete;
    CanvasPass& operator=(const CanvasPass&) = delete;
    ~CanvasPass() { Release(); }

    void Draw(SDL_Renderer* target, SpriteTextures& textures, TextPieces& texts);
    // Drops the layers' images and textures, which belong to the target.
    void Release();
    // How many layer images have been made.
    size_t Compositions() const { return _compositions; }

private:
    struct Drawn
    {
        const Graphic* Shown = nullptr;
        const Image* AsImage = nullptr; // the graphic as what it is, or null
        const Text* AsText = nullptr;
        const ComposedLayer* Layer = nullptr; // the outermost enabled layer above it, or null
        // The masks above it: _chains[ChainBegin .. ChainBegin + ChainCount) index _masks.
        size_t ChainBegin = 0;
        size_t ChainCount = 0;
    };
    struct CanvasList
    {
        const Canvas* Root = nullptr;
        std::vector<Drawn> Graphics;
    };

    // A layer's image and the calls it was made from.
    struct Composed
    {
        DrawLog Calls;
        unsigned TexturesVersion = 0;
        unsigned Generation = 0; // 0 until made
        bool Composable = false;
        SDL_Rect Bounds{};
        SDL_Texture* Texture = nullptr; // the render target the image is drawn in
        int TextureW = 0;
        int TextureH = 0;
        std::vector<uint32_t> Pixels;
    };

    void List();
    void DrawGraphic(SDL_Renderer* target, SpriteTextures& textures, TextPieces& texts, float canvasScale,
                     const Drawn& drawn);
    // Draws graphics [begin, end) of the list, all of one layer.
    void DrawLayer(SDL_Renderer* target, SpriteTextures& textures, TextPieces& texts, float canvasScale,
                   const CanvasList& list, size_t begin, size_t end);
    void Compose(SDL_Renderer* target, Composed& layer);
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
    unsigned _layersVersion = ~0u;
    std::vector<SDL_Vertex> _vertices;

    SDL_Surface* _surface = nullptr; // the target's software surface this frame, or null
    Uint32 _imageFormat = 0;         // the surface's format with alpha, for layer images
    int _viewW = 0;                  // the target's viewport in that surface
    int _viewH = 0;
    // Inside a layer, fills are drawn as fills: a see-through copy of an opaque texture would
    // leave full alpha in the image.
    bool _plainFills = false;
    DrawLog _layerCalls;
    using ComposedMap = std::unordered_map<const ComposedLayer*, Composed>;
    // Destroys a layer's image and forgets the layer; the entry after it.
    ComposedMap::iterator Forget(ComposedMap::iterator layer);

    ComposedMap _composed;
    size_t _compositions = 0;
    static inline unsigned _generations = 0;
};

} // namespace platform
