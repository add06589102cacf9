#include "platform/render/Renderer.h"

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <unordered_map>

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
// The font size the measurer works at; widths scale linearly from it.
constexpr int MeasureFontPixels = 64;
constexpr int MaxFontPixels = 512;
constexpr int RadialSegments = 48;
// Sprites whose file cannot be read are this large in pixels before scaling.
constexpr float PlaceholderPixels = 100.0f;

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

uint8_t Channel(float value)
{
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(value) * 255.0f));
}

SDL_Color ToSdl(Color color)
{
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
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

// Widths and line heights from the font the renderer draws with.
class FontMeasurer final : public TextMeasurer
{
public:
    explicit FontMeasurer(TTF_Font* font) : _font(font) {}
    ~FontMeasurer() override { TTF_CloseFont(_font); }

    float Width(std::string_view utf8, float fontSize, bool bold) const override
    {
        if (utf8.empty() || fontSize <= 0.0f)
            return 0.0f;
        _buffer.assign(utf8);
        TTF_SetFontStyle(_font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        int width = 0;
        int height = 0;
        if (TTF_SizeUTF8(_font, _buffer.c_str(), &width, &height) != 0)
            return TextMeasurer::Width(utf8, fontSize, bold);
        return static_cast<float>(width) * fontSize / MeasureFontPixels;
    }

    float LineHeight(float fontSize) const override
    {
        return static_cast<float>(TTF_FontLineSkip(_font)) * fontSize / MeasureFontPixels;
    }

private:
    TTF_Font* _font;
    mutable std::string _buffer;
};

struct TextureKey
{
    std::string File;
    int Width = 0;
    int Height = 0;
};

struct TextureKeyView
{
    std::string_view File;
    int Width = 0;
    int Height = 0;
};

struct TextureKeyLess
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

// What a sprite file holds: its bytes (SVG is rasterised again per size) and natural size.
struct SourceFile
{
    bool Readable = false;
    bool Svg = false;
    std::string Bytes;
    Vector2 NaturalPixels{};
};

struct TextPiece
{
    SDL_Texture* Texture = nullptr;
    int Line = 0;
    int Run = 0;
    int Width = 0;
    int Height = 0;
};

struct TextEntry
{
    std::string Text;
    float FontSize = 0.0f;
    float RectWidth = 0.0f;
    float PixelScale = 0.0f;
    unsigned MeasurerVersion = 0;
    bool Bold = false;
    bool Rich = false;
    std::vector<TextPiece> Pieces;
};

struct WorldItem
{
    int Layer = 0;
    int Order = 0;
    size_t Sequence = 0;
    const SpriteRenderer* Sprite = nullptr;
};

SDL_FRect ToSdlRect(Rect r)
{
    return {r.x, static_cast<float>(Screen::Height()) - r.YMax(), r.width, r.height};
}

bool Intersect(Rect a, Rect b, Rect& out)
{
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    return x1 > x0 && y1 > y0;
}
} // namespace

struct Renderer::Impl
{
    SDL_Renderer* Target = nullptr;
    Uint32 Format = SDL_PIXELFORMAT_ARGB8888;
    bool TtfReady = false;
    bool FontFault = false;
    std::shared_ptr<FontMeasurer> Measurer;
    std::map<int, TTF_Font*> Fonts;
    std::map<std::string, SourceFile, std::less<>> Sources;
    std::map<TextureKey, SDL_Texture*, TextureKeyLess> Textures;
    std::unordered_map<const Text*, TextEntry> Texts;
    std::vector<WorldItem> World;
    std::vector<Canvas*> RootCanvases;
    unsigned CanvasHierarchyVersion = ~0u;
    unsigned CanvasGraphicsVersion = ~0u;
    std::vector<SDL_Vertex> Vertices;

    ~Impl() { Release(); }

    void ReleaseTextures()
    {
        for (auto& [key, texture] : Textures)
            SDL_DestroyTexture(texture);
        Textures.clear();
        for (auto& [text, entry] : Texts)
            DropPieces(entry);
        Texts.clear();
    }

    void Release()
    {
        ReleaseTextures();
        for (auto& [size, font] : Fonts)
            TTF_CloseFont(font);
        Fonts.clear();
        if (Measurer && &TextMeasurer::Current() == Measurer.get())
            TextMeasurer::SetCurrent(nullptr);
        Measurer.reset();
        if (TtfReady)
            TTF_Quit();
        TtfReady = false;
    }

    static void DropPieces(TextEntry& entry)
    {
        for (TextPiece& piece : entry.Pieces)
            if (piece.Texture != nullptr)
                SDL_DestroyTexture(piece.Texture);
        entry.Pieces.clear();
    }
};

Renderer::Renderer() : _impl(std::make_unique<Impl>()), _spriteFolder("sprites"), _fontFile(DefaultFontFile())
{
}

Renderer::~Renderer() = default;

bool Renderer::HasTarget() const
{
    return _impl->Target != nullptr;
}

void Renderer::SetTarget(SDL_Renderer* target)
{
    if (target == _impl->Target)
        return;
    _impl->Release();
    _impl->Target = target;
    if (target == nullptr)
        return;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(target, &info) == 0 && info.num_texture_formats > 0)
        _impl->Format = info.texture_formats[0];
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);

    if (TTF_Init() != 0)
    {
        Log::Error(std::string("Renderer: the text library does not start: ") + TTF_GetError());
        return;
    }
    _impl->TtfReady = true;
    TTF_Font* measureFont = TTF_OpenFont(_fontFile.c_str(), MeasureFontPixels);
    if (measureFont == nullptr)
    {
        if (!_impl->FontFault)
            Log::Error("Renderer: no text is drawn, the font " + _fontFile + " cannot be read");
        _impl->FontFault = true;
        return;
    }
    _impl->Measurer = std::make_shared<FontMeasurer>(measureFont);
    TextMeasurer::SetCurrent(_impl->Measurer);
}

void Renderer::SetSpriteFolder(std::string folder)
{
    _spriteFolder = std::move(folder);
    _impl->ReleaseTextures();
    _impl->Sources.clear();
}

std::string Renderer::SpriteFolderBesideData(const std::string& dataDir)
{
    return (std::filesystem::path(dataDir) / ".." / "sprites").lexically_normal().string();
}

void Renderer::SetFontFile(std::string path)
{
    _fontFile = std::move(path);
    _impl->FontFault = false;
    SDL_Renderer* target = _impl->Target;
    if (target != nullptr)
    {
        _impl->Target = nullptr;
        SetTarget(target);
    }
}

std::string Renderer::DefaultFontFile()
{
    static const char* const candidates[] = {
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    std::error_code error;
    for (const char* candidate : candidates)
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    return candidates[0];
}

bool Renderer::IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

size_t Renderer::CachedSpriteTextures() const
{
    return _impl->Textures.size();
}

void Renderer::EndFrame()
{
    if (_impl->Target != nullptr)
        Draw();
}

void Renderer::OnObjectDestroyed(GameObject& object)
{
    for (const auto& component : object.Components())
    {
        const auto* text = dynamic_cast<const Text*>(component.get());
        if (text == nullptr)
            continue;
        const auto it = _impl->Texts.find(text);
        if (it == _impl->Texts.end())
            continue;
        Impl::DropPieces(it->second);
        _impl->Texts.erase(it);
    }
}

namespace
{
// Reads one sprite file once: bytes for SVG, the natural size for every kind.
const SourceFile& Source(std::map<std::string, SourceFile, std::less<>>& sources, const std::string& folder,
                         const std::string& name)
{
    if (const auto it = sources.find(name); it != sources.end())
        return it->second;
    SourceFile& source = sources[name];
    if (!Renderer::IsPlainFileName(name))
    {
        Log::Warning("Renderer: the sprite name " + name +
                     " is not a plain file name; drawn as a placeholder");
        return source;
    }
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > MaxSpriteFileBytes)
        return source; // missing or over the cap: drawn as the placeholder, without a log line per file
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    source.Bytes = bytes.str();
    source.Svg = EndsWithSvg(name);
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
    source.Readable = true;
    return source;
}
} // namespace

// Draw helpers that need the implementation's state.
class RendererDraw
{
public:
    RendererDraw(Renderer& renderer, Renderer::Impl& impl) : _renderer(renderer), _impl(impl) {}

    // The texture of a file at about the given pixel size; "" (or an unreadable file) gives
    // the placeholder, which is white so that the colour tints it.
    SDL_Texture* SpriteTexture(const std::string& file, float widthPixels, float heightPixels,
                               Vector2* natural)
    {
        const SourceFile* source =
            file.empty() ? nullptr : &Source(_impl.Sources, _renderer.SpriteFolder(), file);
        const bool readable = source != nullptr && source->Readable;
        if (natural != nullptr)
            *natural = readable ? source->NaturalPixels : Vector2{PlaceholderPixels, PlaceholderPixels};
        const bool sized = !readable || source->Svg;
        const int w = sized ? TextureBucket(widthPixels) : 0;
        const int h = sized ? TextureBucket(heightPixels) : 0;
        const std::string_view key = readable ? std::string_view(file) : std::string_view();
        if (const auto it = _impl.Textures.find(TextureKeyView{key, w, h}); it != _impl.Textures.end())
            return it->second;

        SDL_Surface* surface = nullptr;
        if (readable && !source->Svg)
        {
            SDL_RWops* rw = SDL_RWFromConstMem(source->Bytes.data(), static_cast<int>(source->Bytes.size()));
            surface = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
        }
        else
        {
            const std::string_view bytes = readable ? std::string_view(source->Bytes) : PlaceholderSvg;
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            surface = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
            if (rw != nullptr)
                SDL_RWclose(rw);
        }
        SDL_Texture* texture = nullptr;
        if (surface != nullptr)
        {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, _impl.Format, 0);
            SDL_FreeSurface(surface);
            if (converted != nullptr)
            {
                texture = SDL_CreateTextureFromSurface(_impl.Target, converted);
                SDL_FreeSurface(converted);
            }
        }
        if (texture != nullptr)
        {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        // A failure is cached too (as null), so it is not retried every frame.
        _impl.Textures.emplace(TextureKey{std::string(key), w, h}, texture);
        return texture;
    }

    void World()
    {
        const Camera* camera = Camera::Main();
        const Color background = camera != nullptr ? camera->BackgroundColor() : Color::Black();
        const SDL_Color clear = ToSdl(background);
        SDL_SetRenderDrawColor(_impl.Target, clear.r, clear.g, clear.b, 255);
        SDL_RenderSetClipRect(_impl.Target, nullptr);
        SDL_RenderClear(_impl.Target);
        if (camera == nullptr)
            return;

        const std::vector<std::string>& layers = _renderer.SortingLayers();
        _impl.World.clear();
        size_t sequence = 0;
        for (const auto& object : Engine::Current().Objects())
        {
            if (object->Destroyed() || !object->ActiveInHierarchy())
                continue;
            for (const auto& component : object->Components())
            {
                const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get());
                if (sprite == nullptr || !sprite->IsActiveAndEnabled() || !sprite->CurrentSprite())
                    continue;
                const auto layer = std::find(layers.begin(), layers.end(), sprite->SortingLayerName());
                const int layerIndex = layer == layers.end() ? 0 : static_cast<int>(layer - layers.begin());
                _impl.World.push_back({layerIndex, sprite->SortingOrder(), sequence++, sprite});
            }
        }
        std::sort(_impl.World.begin(), _impl.World.end(),
                  [](const WorldItem& a, const WorldItem& b)
                  {
                      if (a.Layer != b.Layer)
                          return a.Layer < b.Layer;
                      if (a.Order != b.Order)
                          return a.Order < b.Order;
                      return a.Sequence < b.Sequence;
                  });

        const float pixelsPerUnit =
            static_cast<float>(Screen::Height()) / (2.0f * camera->OrthographicSize());
        const float cameraAngle = camera->Transform().EulerAngles().z;
        const float screenW = static_cast<float>(Screen::Width());
        const float screenH = static_cast<float>(Screen::Height());
        for (const WorldItem& item : _impl.World)
            WorldSprite(*item.Sprite, *camera, pixelsPerUnit, cameraAngle, screenW, screenH);
    }

    void WorldSprite(const SpriteRenderer& sprite, const Camera& camera, float pixelsPerUnit,
                     float cameraAngle, float screenW, float screenH)
    {
        const Sprite& art = *sprite.CurrentSprite();
        const Transform& transform = sprite.Transform();
        const Vector3 scale = transform.LossyScale();
        const float unitsPerArtPixel = art.PixelsPerUnit > 0.0f ? 1.0f / art.PixelsPerUnit : 0.01f;
        // A size set on the renderer wins; else the natural size comes from the file unless the
        // sprite says otherwise, and a first pass with a nominal size learns it.
        Vector2 units = sprite.Size();
        if (!(units.x > 0.0f) || !(units.y > 0.0f))
        {
            Vector2 natural = art.SizePixels;
            if (natural.x <= 0.0f || natural.y <= 0.0f)
                SpriteTexture(art.Path, PlaceholderPixels, PlaceholderPixels, &natural);
            units = natural * unitsPerArtPixel;
        }
        const float w = units.x * std::fabs(scale.x) * pixelsPerUnit;
        const float h = units.y * std::fabs(scale.y) * pixelsPerUnit;
        if (!(w >= 0.5f) || !(h >= 0.5f) || sprite.GetColor().a <= 0.0f)
            return;
        const Vector3 centre = camera.WorldToScreenPoint(transform.Position());
        const float reach = std::max(w, h);
        if (centre.x + reach < 0.0f || centre.x - reach > screenW || centre.y + reach < 0.0f ||
            centre.y - reach > screenH)
            return;
        SDL_Texture* texture = SpriteTexture(art.Path, w, h, nullptr);
        if (texture == nullptr)
            return;
        const SDL_Color tint = ToSdl(sprite.GetColor());
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        const SDL_FRect dest{centre.x - w * 0.5f, screenH - centre.y - h * 0.5f, w, h};
        int flip = SDL_FLIP_NONE;
        if (sprite.FlipX() != (scale.x < 0.0f))
            flip |= SDL_FLIP_HORIZONTAL;
        if (scale.y < 0.0f)
            flip |= SDL_FLIP_VERTICAL;
        // Counter-clockwise world degrees to the renderer's clockwise ones.
        const double angle = -static_cast<double>(transform.EulerAngles().z - cameraAngle);
        SDL_RenderCopyExF(_impl.Target, texture, nullptr, &dest, angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }

    void Canvases()
    {
        const Engine& engine = Engine::Current();
        if (_impl.CanvasHierarchyVersion != engine.HierarchyVersion() ||
            _impl.CanvasGraphicsVersion != Canvas::GraphicsVersion())
        {
            _impl.RootCanvases = Canvas::RootCanvases(engine);
            _impl.CanvasHierarchyVersion = engine.HierarchyVersion();
            _impl.CanvasGraphicsVersion = Canvas::GraphicsVersion();
        }
        for (const Canvas* canvas : _impl.RootCanvases)
        {
            if (!canvas->IsActiveAndEnabled())
                continue;
            canvas->Refresh();
            const float canvasScale = canvas->ScaleFactor();
            for (const Graphic* graphic : canvas->Graphics())
            {
                if (!graphic->IsActiveAndEnabled())
                    continue;
                Rect clip{};
                if (!ClipOf(*graphic, clip))
                    continue;
                if (const auto* image = dynamic_cast<const Image*>(graphic))
                    DrawImage(*image);
                else if (const auto* text = dynamic_cast<const Text*>(graphic))
                    DrawText(*text, canvasScale);
            }
        }
        SDL_RenderSetClipRect(_impl.Target, nullptr);
    }

    // Sets the clip rectangle of the masks above the graphic; false when nothing is visible.
    bool ClipOf(const Graphic& graphic, Rect& clip)
    {
        clip = {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        bool masked = false;
        for (const Transform* t = &graphic.Transform(); t != nullptr; t = t->Parent())
        {
            const GameObject& object = t->Object();
            const RectMask* mask = object.GetComponent<RectMask>();
            if (mask == nullptr || !mask->IsActiveAndEnabled())
                continue;
            const RectTransform* rect = object.GetComponent<RectTransform>();
            if (rect == nullptr)
                continue;
            masked = true;
            if (!Intersect(clip, rect->ScreenRect(), clip))
                return false;
        }
        if (!masked)
        {
            SDL_RenderSetClipRect(_impl.Target, nullptr);
            return true;
        }
        const SDL_FRect f = ToSdlRect(clip);
        const SDL_Rect pixels{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
                              static_cast<int>(std::ceil(f.x + f.w) - std::floor(f.x)),
                              static_cast<int>(std::ceil(f.y + f.h) - std::floor(f.y))};
        SDL_RenderSetClipRect(_impl.Target, &pixels);
        return true;
    }

    void DrawImage(const Image& image)
    {
        Color color = image.GetColor();
        color.a = image.DrawAlpha();
        if (color.a <= 0.0f)
            return;
        Rect rect = image.RectTransform().ScreenRect();
        if (rect.width <= 0.0f || rect.height <= 0.0f)
            return;
        const SDL_Color tint = ToSdl(color);
        SDL_Texture* texture = nullptr;
        if (const SpriteRef& sprite = image.GetSprite())
        {
            Vector2 natural{};
            texture = SpriteTexture(sprite->Path, rect.width, rect.height, &natural);
            if (image.PreserveAspect() && natural.x > 0.0f && natural.y > 0.0f)
            {
                const float fit = std::min(rect.width / natural.x, rect.height / natural.y);
                const Vector2 size{natural.x * fit, natural.y * fit};
                rect = {rect.Center().x - size.x * 0.5f, rect.Center().y - size.y * 0.5f, size.x, size.y};
            }
            if (texture == nullptr)
                return;
            SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(texture, tint.a);
        }
        else
            SDL_SetRenderDrawColor(_impl.Target, tint.r, tint.g, tint.b, tint.a);

        float fill = 1.0f;
        Image::FillMethod method = Image::FillMethod::Horizontal;
        if (image.Type() == Image::ImageType::Filled)
        {
            fill = image.FillAmount();
            method = image.GetFillMethod();
        }
        if (fill <= 0.0f)
            return;
        if (fill < 1.0f && method == Image::FillMethod::Radial360)
        {
            Radial(rect, fill, texture, tint);
            return;
        }
        // Horizontal fills grow from the left, vertical ones from the bottom.
        Rect shown = rect;
        SDL_FRect source{0.0f, 0.0f, 1.0f, 1.0f};
        if (method == Image::FillMethod::Horizontal)
        {
            shown.width *= fill;
            source.w = fill;
        }
        else
        {
            shown.height *= fill;
            source.y = 1.0f - fill;
            source.h = fill;
        }
        const SDL_FRect dest = ToSdlRect(shown);
        if (texture == nullptr)
        {
            SDL_RenderFillRectF(_impl.Target, &dest);
            return;
        }
        int tw = 0;
        int th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        const SDL_Rect src{static_cast<int>(source.x * static_cast<float>(tw)),
                           static_cast<int>(source.y * static_cast<float>(th)),
                           std::max(1, static_cast<int>(std::lround(source.w * static_cast<float>(tw)))),
                           std::max(1, static_cast<int>(std::lround(source.h * static_cast<float>(th))))};
        SDL_RenderCopyF(_impl.Target, texture, &src, &dest);
    }

    // A clockwise sweep from the bottom centre, as a fan of triangles from the middle.
    void Radial(Rect rect, float fill, SDL_Texture* texture, SDL_Color tint)
    {
        const float screenH = static_cast<float>(Screen::Height());
        const Vector2 centre = rect.Center();
        auto vertex = [&](Vector2 p)
        {
            const float u = (p.x - rect.x) / rect.width;
            const float v = 1.0f - (p.y - rect.y) / rect.height;
            return SDL_Vertex{{p.x, screenH - p.y}, tint, {u, v}};
        };
        auto edgePoint = [&](float radians)
        {
            // Direction clockwise from straight down, pushed out to the rectangle's edge.
            const Vector2 d{-std::sin(radians) * rect.width * 0.5f, -std::cos(radians) * rect.height * 0.5f};
            const float reach =
                1.0f / std::max(std::fabs(d.x) / (rect.width * 0.5f), std::fabs(d.y) / (rect.height * 0.5f));
            return Vector2{centre.x + d.x * reach, centre.y + d.y * reach};
        };
        _impl.Vertices.clear();
        const int segments = std::max(1, static_cast<int>(std::ceil(fill * RadialSegments)));
        const float sweep = fill * 2.0f * Mathf::Pi;
        Vector2 previous = edgePoint(0.0f);
        for (int i = 1; i <= segments; ++i)
        {
            const Vector2 next = edgePoint(sweep * static_cast<float>(i) / static_cast<float>(segments));
            _impl.Vertices.push_back(vertex(centre));
            _impl.Vertices.push_back(vertex(previous));
            _impl.Vertices.push_back(vertex(next));
            previous = next;
        }
        SDL_RenderGeometry(_impl.Target, texture, _impl.Vertices.data(),
                           static_cast<int>(_impl.Vertices.size()), nullptr, 0);
    }

    TTF_Font* Font(int pixels)
    {
        pixels = std::clamp(pixels, 1, MaxFontPixels);
        if (const auto it = _impl.Fonts.find(pixels); it != _impl.Fonts.end())
            return it->second;
        TTF_Font* font = _impl.TtfReady ? TTF_OpenFont(_renderer.FontFile().c_str(), pixels) : nullptr;
        _impl.Fonts.emplace(pixels, font);
        return font;
    }

    void DrawText(const Text& text, float canvasScale)
    {
        if (!_impl.Measurer || text.GetText().empty())
            return;
        const RectTransform& rectTransform = text.RectTransform();
        const Rect rect = rectTransform.ScreenRect();
        const Vector2 localSize = rectTransform.Size();
        const float pixelScale = canvasScale > 0.0f ? canvasScale : 1.0f;
        // Drawn size over the size the pieces were made at (a scale tween stretches them).
        const float stretch = localSize.x > 0.0f ? rect.width / localSize.x / pixelScale : 1.0f;
        const std::vector<Text::Line>& lines = text.Lines();

        TextEntry& entry = _impl.Texts[&text];
        if (entry.Text != text.GetText() || entry.FontSize != text.FontSize() || entry.Bold != text.Bold() ||
            entry.Rich != text.RichTextEnabled() || entry.RectWidth != localSize.x ||
            entry.PixelScale != pixelScale || entry.MeasurerVersion != TextMeasurer::Version())
        {
            Renderer::Impl::DropPieces(entry);
            entry.Text = text.GetText();
            entry.FontSize = text.FontSize();
            entry.Bold = text.Bold();
            entry.Rich = text.RichTextEnabled();
            entry.RectWidth = localSize.x;
            entry.PixelScale = pixelScale;
            entry.MeasurerVersion = TextMeasurer::Version();
            for (size_t l = 0; l < lines.size(); ++l)
                for (size_t r = 0; r < lines[l].Runs.size(); ++r)
                    entry.Pieces.push_back(MakePiece(text, lines[l].Runs[r], pixelScale, static_cast<int>(l),
                                                     static_cast<int>(r)));
        }

        const float groupAlpha = text.Alpha() > 0.0f ? text.DrawAlpha() / text.Alpha() : 0.0f;
        const float s = pixelScale * stretch;
        float total = 0.0f;
        for (const Text::Line& line : lines)
            total += line.Height * s;
        const int alignment = static_cast<int>(text.GetAlignment());
        const int column = alignment % 3;
        const int row = alignment / 3;
        float top = rect.YMax();
        if (row == 1)
            top = rect.Center().y + total * 0.5f;
        else if (row == 2)
            top = rect.y + total;

        const float screenH = static_cast<float>(Screen::Height());
        size_t piece = 0;
        for (size_t l = 0; l < lines.size(); ++l)
        {
            const Text::Line& line = lines[l];
            const float width = line.Width * s;
            float x = rect.x;
            if (column == 1)
                x = rect.Center().x - width * 0.5f;
            else if (column == 2)
                x = rect.XMax() - width;
            const float bottom = top - line.Height * s;
            for (; piece < entry.Pieces.size() && entry.Pieces[piece].Line == static_cast<int>(l); ++piece)
            {
                const TextPiece& p = entry.Pieces[piece];
                const float w = static_cast<float>(p.Width) * stretch;
                const float h = static_cast<float>(p.Height) * stretch;
                if (p.Texture != nullptr)
                {
                    Color c = text.RunColor(line.Runs[static_cast<size_t>(p.Run)]);
                    c.a *= groupAlpha;
                    const SDL_Color tint = ToSdl(c);
                    SDL_SetTextureColorMod(p.Texture, tint.r, tint.g, tint.b);
                    SDL_SetTextureAlphaMod(p.Texture, tint.a);
                    const SDL_FRect dest{x, screenH - bottom - h, w, h};
                    SDL_RenderCopyF(_impl.Target, p.Texture, nullptr, &dest);
                }
                x += w;
            }
            top = bottom;
        }
    }

    TextPiece MakePiece(const Text& text, const TextRun& run, float pixelScale, int line, int runIndex)
    {
        TextPiece piece;
        piece.Line = line;
        piece.Run = runIndex;
        TTF_Font* font = Font(static_cast<int>(std::lround(text.RunFontSize(run) * pixelScale)));
        if (font == nullptr || run.Text.empty())
            return piece;
        TTF_SetFontStyle(font, text.RunBold(run) ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.Text.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface == nullptr)
            return piece;
        piece.Width = surface->w;
        piece.Height = surface->h;
        piece.Texture = SDL_CreateTextureFromSurface(_impl.Target, surface);
        SDL_FreeSurface(surface);
        if (piece.Texture != nullptr)
            SDL_SetTextureBlendMode(piece.Texture, SDL_BLENDMODE_BLEND);
        return piece;
    }

private:
    Renderer& _renderer;
    Renderer::Impl& _impl;
};

void Renderer::Draw()
{
    if (_impl->Target == nullptr || !Engine::HasCurrent())
        return;
    RendererDraw draw(*this, *_impl);
    draw.World();
    draw.Canvases();
}

} // namespace platform
