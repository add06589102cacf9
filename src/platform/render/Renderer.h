#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/render/ArtSize.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace platform
{

class DrawLog;

// Draws the engine's scenes at the end of every frame into an SDL renderer: the world sprites
// through the main camera, ordered by sorting layer and then order in the layer, then the root
// canvases in their drawing order. Without a target it does nothing, so headless runs pay
// nothing for it.
//
// Art is loaded from the sprite folder by file name. SVG files are rasterised at the size they
// are drawn (rounded up to a few steps per doubling, cached per file and size); a file that is
// missing or unreadable draws as a rounded rectangle in the sprite's colour. Text is drawn with
// the font file setting; without a readable font no text is drawn and the fault is logged once.
class Renderer final : public EngineSystem
{
public:
    Renderer();
    ~Renderer() override;

    // The renderer to draw into, sized like platform::Screen; null detaches. Changing it drops
    // every cached texture, which belongs to the old renderer.
    void SetTarget(SDL_Renderer* target);
    bool HasTarget() const;

    // Folder the sprite file names resolve against. Names with a path separator or ".." are
    // refused and draw as placeholders.
    const std::string& SpriteFolder() const { return _spriteFolder; }
    void SetSpriteFolder(std::string folder);
    // Sprite folder beside a data asset folder: "<dataDir>/../sprites".
    static std::string SpriteFolderBesideData(const std::string& dataDir);

    // Where rasterised art is kept between runs ("" keeps none): each size of each piece of art is
    // rasterised once, and read back from there when a texture of it is made again or in a
    // later run.
    void SetArtCacheFolder(std::string folder);
    // Reads the sprite folder's art and the rasters cached for it ahead of drawing (the boot
    // scene's background load); how many rasters were read.
    size_t PreloadArt();
    // Makes the textures of this art ahead of drawing (the first screen of a scene, during its
    // load), a few each frame: its sizes were measured on a screen referenceHeight pixels high
    // and are scaled to this screen's height, and made again at the new sizes when the screen
    // changes size, until a scene draws the first of them.
    void PrepareArt(std::vector<ArtSize> art, float referenceHeight);
    // True when each piece given to PrepareArt has its texture at the screen's present size, or
    // a scene has drawn them, or there is no target to make textures for.
    bool ArtPrepared() const;
    // While set, every piece of SVG art given a texture is listed there with the size in
    // pixels it was drawn at, and art moving through sizes at each size; null stops.
    void RecordMadeArt(std::vector<ArtSize>* made);
    // How many times SVG art has been rasterised rather than read from the art cache.
    size_t ArtRasterisations() const;
    // Frames a new size of art that was on the screen the frame before at another size must hold
    // before it gets a texture of its own; until then it is drawn from a rounded size.
    static constexpr unsigned ArtSettleFrames = 6;
    // The art cache folder inside a data directory.
    static std::string ArtCacheFolderIn(const std::string& dataDir) { return dataDir + "/raster-cache"; }

    const std::string& FontFile() const { return _fontFile; }
    void SetFontFile(std::string path);
    // The first of the system fonts we know that exists, else the preferred one.
    static std::string DefaultFontFile();

    // Sorting layers from back to front; a layer that is not listed sorts as the first one.
    void SetSortingLayers(std::vector<std::string> layers) { _sortingLayers = std::move(layers); }
    const std::vector<std::string>& SortingLayers() const { return _sortingLayers; }

    // Draws the current state into the target now.
    void Draw();
    // At the end of every frame: records the frame and draws it only when it differs from the
    // last one drawn into this target (something moved, changed or was shown or hidden), so an
    // unchanged screen costs no drawing and need not be presented again.
    void EndFrame() override;
    // Whether the last EndFrame drew, that is whether the window has a new frame to present.
    bool FrameChanged() const { return _frameChanged; }
    // The next frame is drawn whatever it shows: the target lost what it held (a window that
    // was uncovered or resized, a buffer swapped away).
    void Invalidate() { _drawnValid = false; }
    // Where the calls of each frame drawn are copied; null stops it.
    void SetDrawLog(DrawLog* log) { _drawLog = log; }
    void OnComponentDestroyed(Component& component) override;

    // How many sprite textures are cached (the cache stays bounded while sizes change).
    size_t CachedSpriteTextures() const;
    // How many labels have text pieces cached; a destroyed label's are released at once.
    size_t CachedTexts() const;
    // How many images of composed layers have been made (see CanvasPass).
    size_t LayerCompositions() const;
    // How many font sizes are open; a size no text has drawn with for a while is closed.
    size_t OpenFonts() const;

    // True when the name is a plain file name inside the sprite folder.
    static bool IsPlainFileName(const std::string& name);

private:
    struct Impl;

    // Runs the passes into this frame's log; Send draws it into the target.
    void Record();
    void Send();
    // Makes prepared art's textures for up to PrepareMillisecondsPerFrame.
    void PrepareSome();

    static constexpr double PrepareMillisecondsPerFrame = 4.0;

    std::unique_ptr<Impl> _impl;
    DrawLog* _drawLog = nullptr;
    bool _frameChanged = false;
    bool _drawnValid = false; // the target holds the frame Impl::Drawn records
    unsigned _drawnTexturesVersion = 0;
    size_t _releasedBytes = 0; // of texture pixels since the heap last gave its free pages back
    std::vector<ArtSize> _prepared;
    float _preparedReferenceHeight = 0.0f;
    size_t _preparedNext = 0;  // the next piece to make at the size below
    int _preparedForWidth = 0; // the screen size the pieces before _preparedNext were made at
    int _preparedForHeight = 0;
    std::string _spriteFolder;
    std::string _fontFile;
    std::vector<std::string> _sortingLayers{"Default", "Tileset", "Field", "TreeLayer"};
};

} // namespace platform
