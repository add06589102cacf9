#include "platform/render/SpriteTextures.h"

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/crypto/Sha256.h"
#include "platform/render/DrawLog.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlConvert.h"
#include "platform/ui/MemoryImages.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace platform
{
namespace
{
// Textures are made at sizes of a few steps per doubling, so a scale tween reuses them.
constexpr int StepsPerDoubling = 4;
constexpr int MinTexturePixels = 4;
constexpr int MaxTexturePixels = 4096;
// Art larger than this is not read into memory.
constexpr std::uintmax_t MaxSpriteFileBytes = 8u << 20;
// A prepared texture serves moving art from its size up to twice it, in its proportions to
// within this share (whole pixels of small art) and pixels.
constexpr float AheadProportionTolerance = 0.03f;
constexpr float AheadSizeSlack = 0.5f;
// How often, in frames, textures left undrawn are looked for.
constexpr unsigned EvictEveryFrames = 30;

const char* const PlaceholderSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
    "<rect x=\"0\" y=\"0\" width=\"64\" height=\"64\" rx=\"14\" ry=\"14\" fill=\"#ffffff\"/></svg>";

int TextureBucket(float pixels)
{
    if (!(pixels > MinTexturePixels))
        return MinTexturePixels;
    if (pixels >= MaxTexturePixels)
        return MaxTexturePixels;
    const double steps = std::ceil(std::log2(static_cast<double>(pixels)) * StepsPerDoubling - 1e-9);
    const int bucket = static_cast<int>(std::ceil(std::exp2(steps / StepsPerDoubling) - 1e-6));
    return std::clamp(bucket, MinTexturePixels, MaxTexturePixels);
}

int WholePixels(float pixels)
{
    if (!(pixels >= 1.0f))
        return 1;
    if (pixels >= MaxTexturePixels)
        return MaxTexturePixels;
    return static_cast<int>(std::lround(pixels));
}

// The rasteriser keeps the art's proportions; art drawn at others is stretched here, once, so
// the texture has the size it is drawn at.
SDL_Surface* Stretched(SDL_Surface* surface, int w, int h)
{
    if (surface == nullptr || (surface->w == w && surface->h == h))
        return surface;
    SDL_Surface* source = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (source == nullptr || sized == nullptr || SDL_SoftStretchLinear(source, nullptr, sized, nullptr) != 0)
    {
        SDL_FreeSurface(sized);
        return source;
    }
    SDL_FreeSurface(source);
    return sized;
}

bool AllOpaque(SDL_Surface& surface)
{
    if (surface.format->Amask == 0)
        return true;
    if (surface.format->BytesPerPixel != 4 || SDL_LockSurface(&surface) != 0)
        return false;
    bool opaque = true;
    const Uint32 mask = surface.format->Amask;
    for (int y = 0; y < surface.h && opaque; ++y)
    {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w && opaque; ++x)
            opaque = (row[x] & mask) == mask;
    }
    SDL_UnlockSurface(&surface);
    return opaque;
}

// A number attribute of the root element, plain or in px: what the rasteriser takes as pixels.
bool SvgLength(std::string_view root, std::string_view attribute, float& pixels)
{
    const std::string key = " " + std::string(attribute) + "=\"";
    const size_t at = root.find(key);
    if (at == std::string_view::npos)
        return false;
    const size_t start = at + key.size();
    const size_t end = root.find('"', start);
    if (end == std::string_view::npos)
        return false;
    std::string_view value = root.substr(start, end - start);
    if (value.size() > 2 && value.substr(value.size() - 2) == "px")
        value.remove_suffix(2);
    if (value.empty() || value.size() > 12 ||
        value.find_first_not_of("0123456789.") != std::string_view::npos)
        return false;
    pixels = std::strtof(std::string(value).c_str(), nullptr);
    return pixels >= 1.0f && pixels <= MaxTexturePixels;
}

// The size an SVG file gives itself in its root element's width and height, read without
// rasterising it; false when it says it otherwise (units, percentages, only a viewBox).
bool SvgNaturalSize(std::string_view bytes, Vector2& size)
{
    const size_t open = bytes.find("<svg");
    const size_t close = open == std::string_view::npos ? open : bytes.find('>', open);
    if (close == std::string_view::npos)
        return false;
    std::string root(bytes.substr(open, close - open));
    std::replace_if(
        root.begin(), root.end(), [](char c) { return c == '\n' || c == '\t' || c == '\r'; }, ' ');
    return SvgLength(root, "width", size.x) && SvgLength(root, "height", size.y);
}

bool EndsWithSvg(std::string_view name)
{
    if (name.size() < 4)
        return false;
    std::string tail(name.substr(name.size() - 4));
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return tail == ".svg";
}
} // namespace

void SpriteTextures::SetTarget(SDL_Renderer* target)
{
    _target = target;
    SDL_RendererInfo info{};
    if (target != nullptr && SDL_GetRendererInfo(target, &info) == 0 && info.num_texture_formats > 0)
        _format = info.texture_formats[0];
}

void SpriteTextures::SetFolder(std::string folder)
{
    _folder = std::move(folder);
    ReleaseTextures();
    _sources.clear();
}

void SpriteTextures::ReleaseTextures()
{
    for (auto& [key, made] : _textures)
        if (made.Texture != nullptr)
        {
            _releasedBytes += SdlConvert::TextureBytes(made.Texture);
            SDL_DestroyTexture(made.Texture);
        }
    _textures.clear();
    _opaque.clear();
    DrawLog::TexturesChanged();
    _wanted.clear();
}

void SpriteTextures::BeginFrame()
{
    ++_frame;
    if (Screen::Width() != _screenWidth || Screen::Height() != _screenHeight)
    {
        // Released before the new sizes are made, so the two sets never take memory together;
        // the art is new on the screen again and is made at its new size at once.
        _screenWidth = Screen::Width();
        _screenHeight = Screen::Height();
        ReleaseTextures();
        for (auto& [name, source] : _sources)
            source.LastFrame = 0;
        return;
    }
    if (_frame % EvictEveryFrames == 0)
        Evict();
    // Rasters read ahead for the first frames of a scene that no texture took by now are not
    // going to be drawn soon.
    if (_preloadTakenFrame != 0 && _frame > _preloadTakenFrame + KeptFrames)
    {
        _raster.ReleasePreloaded();
        _preloadTakenFrame = 0;
    }
    // Likewise the textures made ahead of that scene: undrawn by now, they age as any other.
    if (_preparedTakenFrame != 0 && _frame > _preparedTakenFrame + KeptFrames)
    {
        for (auto& [key, made] : _textures)
            if (made.Prepared)
            {
                made.Prepared = false;
                made.LastFrame = _frame;
            }
        _preparedTakenFrame = 0;
    }
}

SpriteTextures::TextureMap::iterator SpriteTextures::Release(TextureMap::iterator made)
{
    if (made->second.Texture != nullptr)
    {
        _opaque.erase(made->second.Texture);
        _releasedBytes += SdlConvert::TextureBytes(made->second.Texture);
        SDL_DestroyTexture(made->second.Texture);
        DrawLog::TexturesChanged();
    }
    return _textures.erase(made);
}

void SpriteTextures::Evict()
{
    for (auto it = _textures.begin(); it != _textures.end();)
    {
        // A rounded size serves art in motion only: once the motion is over it goes sooner.
        // Prepared art waits undrawn for the scene it was made for.
        const unsigned kept = it->second.Rounded ? KeptRoundedFrames : KeptFrames;
        it = !it->second.Prepared && it->second.LastFrame + kept < _frame ? Release(it) : std::next(it);
    }
    for (auto it = _wanted.begin(); it != _wanted.end();)
        it = it->second.Last + 1 < _frame ? _wanted.erase(it) : std::next(it);
}

// Reads one sprite file once: bytes for SVG, the natural size for every kind.
SpriteTextures::SourceFile& SpriteTextures::Source(const std::string& name)
{
    if (const auto it = _sources.find(name); it != _sources.end())
        return it->second;
    SourceFile& source = _sources[name];
    if (const auto held = MemoryImages::Find(name))
    {
        // Checked when it was stored (a downloaded icon); never SVG.
        source.Bytes = *held;
        return ReadNaturalSize(source, name);
    }
    if (!Renderer::IsPlainFileName(name))
    {
        Log::Warning("Renderer: the sprite name " + name +
                     " is not a plain file name; drawn as a placeholder");
        return source;
    }
    const std::filesystem::path path = std::filesystem::path(_folder) / name;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > MaxSpriteFileBytes)
        return source; // missing or over the cap: drawn as the placeholder, without a log line per file
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    source.Bytes = bytes.str();
    source.Svg = EndsWithSvg(name);
    return ReadNaturalSize(source, name);
}

SpriteTextures::SourceFile& SpriteTextures::ReadNaturalSize(SourceFile& source, const std::string& name)
{
    // An SVG says its size in its header: no need to draw it once to learn it.
    if (source.Svg && SvgNaturalSize(source.Bytes, source.NaturalPixels))
    {
        source.Digest = Sha256::HexHash(source.Bytes);
        source.Readable = true;
        return source;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(source.Bytes.data(), static_cast<int>(source.Bytes.size()));
    SDL_Surface* natural = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    if (natural == nullptr)
    {
        Log::Warning("Renderer: the sprite " + name + " cannot be read; drawn as a placeholder");
        source.Bytes.clear();
        return source;
    }
    source.NaturalPixels = {static_cast<float>(natural->w), static_cast<float>(natural->h)};
    SDL_FreeSurface(natural);
    if (!source.Svg)
        source.Bytes.shrink_to_fit();
    else
        source.Digest = Sha256::HexHash(source.Bytes);
    source.Readable = true;
    return source;
}

void SpriteTextures::SetBlend(SDL_Texture* texture, Uint8 alpha) const
{
    SDL_SetTextureBlendMode(texture,
                            alpha == 255 && Opaque(texture) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

bool SpriteTextures::Held(std::string_view key, int w, int h)
{
    auto wanted = _wanted.find(KeyView{key, w, h});
    if (wanted == _wanted.end())
        wanted = _wanted.emplace(Key{std::string(key), w, h}, Wanted{_frame, _frame}).first;
    else if (wanted->second.Last + 1 < _frame)
        wanted->second = {_frame, _frame}; // asked for again after a gap: the run starts anew
    else
        wanted->second.Last = _frame;
    if (wanted->second.Last - wanted->second.First < SettleFrames)
        return false;
    _wanted.erase(wanted);
    return true;
}

SDL_Texture* SpriteTextures::Solid(SDL_Color color, int widthPixels, int heightPixels)
{
    // A name no sprite file can have (a path separator), so it never meets a file's textures.
    char name[16];
    std::snprintf(name, sizeof name, "/solid/%02x%02x%02x", color.r, color.g, color.b);
    const int w = std::clamp(widthPixels, 1, MaxTexturePixels);
    const int h = std::clamp(heightPixels, 1, MaxTexturePixels);
    if (const auto it = _textures.find(KeyView{name, w, h}); it != _textures.end())
    {
        it->second.LastFrame = _frame;
        return it->second.Texture;
    }
    if (!Held(name, w, h))
        return nullptr;
    DrawLog::TexturesChanged();
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888))
    {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, color.r, color.g, color.b));
        texture = SDL_CreateTextureFromSurface(_target, surface);
        SDL_FreeSurface(surface);
    }
    if (texture != nullptr)
    {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        _opaque.insert(texture);
    }
    _textures.emplace(Key{name, w, h}, Made{texture, _frame});
    return texture;
}

Vector2 SpriteTextures::NaturalSize(const std::string& file)
{
    const SourceFile* source = file.empty() ? nullptr : &Source(file);
    return source != nullptr && source->Readable ? source->NaturalPixels
                                                 : Vector2{PlaceholderPixels, PlaceholderPixels};
}

SDL_Texture* SpriteTextures::Texture(const std::string& file, float widthPixels, float heightPixels,
                                     Vector2* natural)
{
    SourceFile* source = file.empty() ? nullptr : &Source(file);
    const bool readable = source != nullptr && source->Readable;
    if (natural != nullptr)
        *natural = readable ? source->NaturalPixels : Vector2{PlaceholderPixels, PlaceholderPixels};
    const bool sized = !readable || source->Svg;
    const std::string_view key = readable ? std::string_view(file) : std::string_view();
    if (!sized)
    {
        const auto it = _textures.find(KeyView{key, 0, 0});
        if (it != _textures.end())
        {
            it->second.LastFrame = _frame;
            return it->second.Texture;
        }
        SDL_Texture* texture = Make(source, 0, 0);
        _textures.emplace(Key{std::string(key), 0, 0}, Made{texture, _frame});
        return texture;
    }

    const int w = WholePixels(widthPixels);
    const int h = WholePixels(heightPixels);
    // Art new on the screen is made at its size at once; art that was drawn last frame at another
    // size is moving through sizes, and waits for its size to hold.
    // Judged on the frames before this one, so a second place drawing the file at another size
    // in the same frame is not taken for motion.
    if (source != nullptr && source->LastFrame != _frame)
        source->SeenBefore = std::exchange(source->LastFrame, _frame);
    const unsigned seen = source != nullptr ? source->SeenBefore : 0;
    if (const auto it = _textures.find(KeyView{key, w, h}); it != _textures.end())
        return Take(it->second);
    const bool fresh = seen == 0 || seen + 1 < _frame;
    const bool exact = fresh || Held(key, w, h);
    // Every size of moving art is listed, made or not: on another screen its sizes fall into
    // other rounded ones.
    if (!exact && readable && _recorded != nullptr)
        _recorded->push_back({file, widthPixels, heightPixels, true});
    const int madeW = exact ? w : TextureBucket(widthPixels);
    const int madeH = exact ? h : TextureBucket(heightPixels);
    if (!exact)
        if (const auto it = _textures.find(KeyView{key, madeW, madeH}); it != _textures.end())
            return Take(it->second);
    // A screen that comes in moving, prepared ahead, is drawn from the prepared sizes of its art
    // until its size holds, as moving art is from rounded ones.
    if (!exact || fresh)
        if (Made* ahead = PreparedAtLeast(key, widthPixels, heightPixels))
        {
            if (fresh && readable && _recorded != nullptr)
                _recorded->push_back({file, widthPixels, heightPixels, true});
            return Take(*ahead);
        }
    SDL_Texture* texture = Make(source, madeW, madeH);
    if (exact && readable && _recorded != nullptr)
        _recorded->push_back({file, widthPixels, heightPixels, false});
    // A failure is kept too (as null), so it is not retried every frame.
    _textures.emplace(Key{std::string(key), madeW, madeH},
                      Made{.Texture = texture, .LastFrame = _frame, .Rounded = !exact});
    return texture;
}

SDL_Surface* SpriteTextures::Rasterised(const SourceFile* source, int w, int h,
                                        RasterCache::PixelsPtr& cached)
{
    if (source != nullptr)
    {
        const size_t preloaded = _raster.MemoryBytes();
        cached = _raster.Find(source->Digest, w, h);
        if (_raster.MemoryBytes() < preloaded && _preloadTakenFrame == 0)
            _preloadTakenFrame = _frame;
        if (cached != nullptr)
            return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(cached->Argb.data()), w, h, 32,
                                                      w * 4, SDL_PIXELFORMAT_ARGB8888);
    }
    const std::string_view bytes = source != nullptr ? std::string_view(source->Bytes) : PlaceholderSvg;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    ++_rasterisations;
    if (rw != nullptr)
        SDL_RWclose(rw);
    surface = Stretched(surface, w, h);
    if (source == nullptr || surface == nullptr || surface->w != w || surface->h != h ||
        _raster.Folder().empty())
        return surface;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr || SDL_LockSurface(argb) != 0)
    {
        SDL_FreeSurface(argb);
        return surface;
    }
    RasterCache::Pixels pixels;
    pixels.Width = w;
    pixels.Height = h;
    pixels.Argb.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.Argb.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                    static_cast<const Uint8*>(argb->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(argb->pitch),
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    _raster.Store(source->Digest, pixels);
    return surface;
}

size_t SpriteTextures::PreloadArt()
{
    std::set<std::string> digests;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(_folder, error))
    {
        const std::string name = file.path().filename().string();
        if (!file.is_regular_file(error) || !EndsWithSvg(name))
            continue;
        const SourceFile& source = Source(name);
        if (source.Readable)
            digests.insert(source.Digest);
    }
    return _raster.Preload(digests);
}

SpriteTextures::Made* SpriteTextures::PreparedAtLeast(std::string_view key, float w, float h)
{
    // In the order of their widths: the first that fits is the smallest.
    const int fromW = static_cast<int>(std::ceil(w - AheadSizeSlack));
    for (auto it = _textures.lower_bound(KeyView{key, fromW, 0});
         it != _textures.end() && it->first.File == key && it->first.Width <= 2.0f * w + AheadSizeSlack; ++it)
    {
        const auto tw = static_cast<float>(it->first.Width);
        const auto th = static_cast<float>(it->first.Height);
        const bool fits = th >= h - AheadSizeSlack && th <= 2.0f * h + AheadSizeSlack;
        const bool proportioned = std::fabs(tw * h - th * w) <= AheadProportionTolerance * tw * h;
        if (it->second.Ahead && it->second.Texture != nullptr && fits && proportioned)
            return &it->second;
    }
    return nullptr;
}

SDL_Texture* SpriteTextures::Take(Made& made)
{
    made.LastFrame = _frame;
    if (made.Prepared)
    {
        made.Prepared = false;
        if (!_preparedTaken)
            _preparedTakenFrame = _frame;
        _preparedTaken = true;
    }
    return made.Texture;
}

bool SpriteTextures::Prepare(const ArtSize& art)
{
    SourceFile& source = Source(art.File);
    if (!source.Readable || !source.Svg || _target == nullptr)
        return false;
    const int w = art.Rounded ? TextureBucket(art.Width) : WholePixels(art.Width);
    const int h = art.Rounded ? TextureBucket(art.Height) : WholePixels(art.Height);
    if (_textures.count(KeyView{art.File, w, h}) != 0)
        return true;
    SDL_Texture* texture = Make(&source, w, h);
    _textures.emplace(Key{art.File, w, h}, Made{.Texture = texture,
                                                .LastFrame = _frame,
                                                .Rounded = art.Rounded,
                                                .Prepared = true,
                                                .Ahead = true});
    return texture != nullptr;
}

SDL_Texture* SpriteTextures::Make(const SourceFile* source, int w, int h)
{
    DrawLog::TexturesChanged();
    const bool readable = source != nullptr && source->Readable;
    SDL_Surface* surface = nullptr;
    if (readable && !source->Svg)
    {
        SDL_RWops* rw = SDL_RWFromConstMem(source->Bytes.data(), static_cast<int>(source->Bytes.size()));
        surface = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    }
    // Holds the cached pixels a surface below may point into until the texture is made.
    RasterCache::PixelsPtr cached;
    if (!readable || source->Svg)
        surface = Rasterised(readable ? source : nullptr, w, h, cached);
    SDL_Texture* texture = nullptr;
    if (surface != nullptr)
    {
        // Kept as it is when it already has the window's format: a copy of a screen-sized
        // surface is what a resize's peak memory is made of.
        SDL_Surface* converted = surface;
        if (surface->format->format != _format)
        {
            converted = SDL_ConvertSurfaceFormat(surface, _format, 0);
            SDL_FreeSurface(surface);
        }
        if (converted != nullptr)
        {
            texture = SDL_CreateTextureFromSurface(_target, converted);
            if (texture != nullptr && AllOpaque(*converted))
                _opaque.insert(texture);
            SDL_FreeSurface(converted);
        }
    }
    if (texture != nullptr)
    {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

} // namespace platform
