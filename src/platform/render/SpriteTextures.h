#pragma once

#include "platform/core/Math.h"
#include "platform/render/ArtSize.h"
#include "platform/render/RasterCache.h"
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform
{

// The textures of the sprite files for one SDL renderer. Files are read once from the sprite
// folder; SVG art is rasterised at the whole-pixel size it is drawn at, so it is copied without
// scaling. Art that was on the screen at another size the frame before is moving through sizes
// (a scale tween): it is served from textures rounded up to a few steps per doubling until its
// size holds for SettleFrames, so an animation rasterises little. Textures not drawn for a while are
// released, so sizes a window or an animation left behind cost no memory. A file that is missing or
// unreadable gives a white rounded rectangle, tinted by the colour it is drawn with.
class SpriteTextures
{
public:
    // Sprites whose file cannot be read are this large in pixels before scaling.
    static constexpr float PlaceholderPixels = 100.0f;

    SpriteTextures() = default;
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;
    ~SpriteTextures() { ReleaseTextures(); }

    // The renderer the textures are made for; the caller releases the old textures first.
    void SetTarget(SDL_Renderer* target);
    // Forgets every file read and every texture made from the old folder.
    void SetFolder(std::string folder);
    void ReleaseTextures();
    // Starts a frame: textures unused for a while go, and all of them when the screen changed
    // size (every piece of art is drawn at a new size then).
    void BeginFrame();

    // The texture of a file at about the given pixel size; "" (or an unreadable file) gives the
    // placeholder. When natural is given it receives the file's own size in pixels.
    SDL_Texture* Texture(const std::string& file, float widthPixels, float heightPixels, Vector2* natural);
    // An opaque texture of one colour, the given whole-pixel size: SDL copies one with an alpha
    // modulation about three times as fast as it blends a rectangle fill of that size. Null
    // until the colour and size have been asked for SettleFrames in a row, so a panel that
    // grows or changes colour is filled rather than given a texture a frame.
    SDL_Texture* Solid(SDL_Color color, int widthPixels, int heightPixels);
    // The file's own size in pixels; the placeholder's for "" or an unreadable file.
    Vector2 NaturalSize(const std::string& file);
    // Rasterised art kept on disk across textures, sizes of the screen and runs.
    RasterCache& Raster() { return _raster; }
    // Reads every SVG file of the folder and the cached rasters made from them, so the first
    // frames that draw them rasterise nothing; how many rasters were read.
    size_t PreloadArt();
    size_t Count() const { return _textures.size(); }
    // Bytes of pixels in the textures released since the last call.
    size_t TakeReleasedBytes() { return std::exchange(_releasedBytes, 0); }

    // While set, every SVG texture made is listed there with the size it was asked for, and
    // every size asked for of art moving through sizes; null stops.
    void RecordMadeArt(std::vector<ArtSize>* made) { _recorded = made; }
    // Makes the texture that Texture would make for the art at that size ahead of the first
    // frame that draws it (a scene's first screen, made during the load before it). It is kept
    // undrawn until drawn, and for KeptFrames after the first of these textures was drawn;
    // false when the file is not SVG art that could be read.
    bool Prepare(const ArtSize& art);
    // True once a texture Prepare made has been drawn, since the last ExpectPrepared.
    bool PreparedTaken() const { return _preparedTaken; }
    // Textures about to be prepared are for a scene that has not drawn them yet.
    void ExpectPrepared() { _preparedTaken = false; }
    // How many times SVG art has been rasterised (not read from the raster cache).
    size_t Rasterisations() const { return _rasterisations; }
    // True for a texture of this cache with no transparent pixel: drawn untinted in alpha, it
    // may be copied without blending.
    bool Opaque(SDL_Texture* texture) const { return _opaque.count(texture) != 0; }
    // Blending only where the texture or the tint needs it.
    void SetBlend(SDL_Texture* texture, Uint8 alpha) const;
    // Frames a texture may go undrawn before it is released.
    static constexpr unsigned KeptFrames = 120;
    // The same for a rounded size, which only art in motion draws.
    static constexpr unsigned KeptRoundedFrames = 30;
    // Frames a new size of art already on the screen must hold before it gets its own texture.
    static constexpr unsigned SettleFrames = Renderer::ArtSettleFrames;

private:
    // What a sprite file holds: its bytes (SVG is rasterised again per size) and natural size.
    struct SourceFile
    {
        bool Readable = false;
        bool Svg = false;
        std::string Bytes;
        std::string Digest; // SVG only: the SHA-256 of the bytes, in hexadecimal
        Vector2 NaturalPixels{};
        unsigned LastFrame = 0;  // the last frame any size of it was asked for
        unsigned SeenBefore = 0; // LastFrame as it stood before this frame first asked for it
    };
    struct Made
    {
        SDL_Texture* Texture = nullptr;
        unsigned LastFrame = 0;
        bool Rounded = false;  // made at a rounded size for art moving through sizes
        bool Prepared = false; // made ahead of drawing and not drawn yet
        bool Ahead = false;    // made ahead of drawing
    };
    struct Key
    {
        std::string File;
        int Width = 0;
        int Height = 0;
    };
    struct KeyView
    {
        std::string_view File;
        int Width = 0;
        int Height = 0;
    };
    struct KeyLess
    {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const
        {
            const int byFile = std::string_view(a.File).compare(std::string_view(b.File));
            if (byFile != 0)
                return byFile < 0;
            if (a.Width != b.Width)
                return a.Width < b.Width;
            return a.Height < b.Height;
        }
    };

    using TextureMap = std::map<Key, Made, KeyLess>;

    SourceFile& Source(const std::string& name);
    // Decodes the bytes once for their size; unreadable bytes leave the placeholder.
    SourceFile& ReadNaturalSize(SourceFile& source, const std::string& name);
    SDL_Texture* Make(const SourceFile* source, int w, int h);
    // A texture about to be drawn this frame.
    SDL_Texture* Take(Made& made);
    // The smallest texture Prepare made of the art, in its proportions, from the size up to
    // twice it; null when there is none.
    Made* PreparedAtLeast(std::string_view key, float w, float h);
    // The art at that size from the raster cache, or rasterised now and kept there.
    SDL_Surface* Rasterised(const SourceFile* source, int w, int h, RasterCache::PixelsPtr& cached);
    // Counts this frame towards the run of frames the size is asked for in; true (and the run
    // forgotten) once it has lasted SettleFrames.
    bool Held(std::string_view key, int w, int h);
    void Evict();
    // Destroys one texture; the entry after it.
    TextureMap::iterator Release(TextureMap::iterator made);

    SDL_Renderer* _target = nullptr;
    Uint32 _format = SDL_PIXELFORMAT_ARGB8888;
    std::string _folder = "sprites";
    std::map<std::string, SourceFile, std::less<>> _sources;
    TextureMap _textures;
    // Whole-pixel sizes asked for and served from a rounded texture: the first and the last
    // frame of the run of frames they were asked for in.
    struct Wanted
    {
        unsigned First = 0;
        unsigned Last = 0;
    };
    std::map<Key, Wanted, KeyLess> _wanted;
    unsigned _frame = 1;
    int _screenWidth = 0;
    int _screenHeight = 0;
    std::set<SDL_Texture*> _opaque;
    RasterCache _raster;
    size_t _releasedBytes = 0;
    unsigned _preloadTakenFrame = 0;  // the first frame a texture took a preloaded raster
    unsigned _preparedTakenFrame = 0; // the first frame a prepared texture was drawn, until they age
    bool _preparedTaken = false;
    std::vector<ArtSize>* _recorded = nullptr;
    size_t _rasterisations = 0;
};

} // namespace platform
