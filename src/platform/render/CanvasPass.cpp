#include "platform/render/CanvasPass.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/DrawLog.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/SdlConvert.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/TextPieces.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComposedLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace platform
{
namespace
{
constexpr int RadialSegments = 48;
// See-through fills of at least this many pixels are copied from a texture of their colour.
constexpr int MinSolidCopyPixels = 128 * 128;
// The side of the texture such a fill is tiled from.
constexpr int SolidTilePixels = 256;

bool Intersect(Rect a, Rect b, Rect& out)
{
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    return x1 > x0 && y1 > y0;
}

// Whether SDL draws the calls into a transparent target as premultiplied colour: blended
// copies, unblended ones of opaque textures, blended fills. A texture without alpha copied
// see-through is given full alpha there, and the other blend modes do not compose.
bool Composable(const DrawLog& calls)
{
    for (const DrawLog::Call& call : calls.Calls())
    {
        if (call.What == DrawLog::Kind::Clear || call.What == DrawLog::Kind::Composite)
            return false;
        if (call.What == DrawLog::Kind::Fill)
            continue;
        if (call.Blend != SDL_BLENDMODE_BLEND && call.Blend != SDL_BLENDMODE_NONE)
            return false;
        Uint32 format = 0;
        if (call.Texture == nullptr ||
            SDL_QueryTexture(call.Texture, &format, nullptr, nullptr, nullptr) != 0)
            continue;
        // Unblended copies are made only of opaque pixels, which are their own premultiplied colour.
        if (!SDL_ISPIXELFORMAT_ALPHA(format) && call.Color.a < 255)
            return false;
    }
    return true;
}

// The pixels the calls may touch, within the target's size.
SDL_Rect Bounds(const DrawLog& calls, int widthPixels, int heightPixels)
{
    float x0 = static_cast<float>(widthPixels);
    float y0 = static_cast<float>(heightPixels);
    float x1 = 0.0f;
    float y1 = 0.0f;
    for (const DrawLog::Call& call : calls.Calls())
    {
        float cx0 = call.Dest.x;
        float cy0 = call.Dest.y;
        float cx1 = call.Dest.x + call.Dest.w;
        float cy1 = call.Dest.y + call.Dest.h;
        if (call.What == DrawLog::Kind::Geometry && !call.Vertices.empty())
        {
            cx0 = cy0 = 1e9f;
            cx1 = cy1 = -1e9f;
            for (const SDL_Vertex& v : call.Vertices)
            {
                cx0 = std::min(cx0, v.position.x);
                cy0 = std::min(cy0, v.position.y);
                cx1 = std::max(cx1, v.position.x);
                cy1 = std::max(cy1, v.position.y);
            }
        }
        if (call.Clipped)
        {
            cx0 = std::max(cx0, static_cast<float>(call.Clip.x));
            cy0 = std::max(cy0, static_cast<float>(call.Clip.y));
            cx1 = std::min(cx1, static_cast<float>(call.Clip.x + call.Clip.w));
            cy1 = std::min(cy1, static_cast<float>(call.Clip.y + call.Clip.h));
        }
        if (cx1 <= cx0 || cy1 <= cy0)
            continue;
        x0 = std::min(x0, cx0);
        y0 = std::min(y0, cy0);
        x1 = std::max(x1, cx1);
        y1 = std::max(y1, cy1);
    }
    const int left = std::max(0, static_cast<int>(std::floor(x0)));
    const int top = std::max(0, static_cast<int>(std::floor(y0)));
    const int right = std::min(widthPixels, static_cast<int>(std::ceil(x1)));
    const int bottom = std::min(heightPixels, static_cast<int>(std::ceil(y1)));
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

// The call moved by (-dx, -dy), for drawing into an image whose corner is at (dx, dy).
DrawLog::Call Moved(const DrawLog::Call& call, int dx, int dy)
{
    DrawLog::Call moved = call;
    moved.Dest.x -= static_cast<float>(dx);
    moved.Dest.y -= static_cast<float>(dy);
    moved.Clip.x -= dx;
    moved.Clip.y -= dy;
    for (SDL_Vertex& v : moved.Vertices)
    {
        v.position.x -= static_cast<float>(dx);
        v.position.y -= static_cast<float>(dy);
    }
    return moved;
}
} // namespace

void CanvasPass::Release()
{
    for (auto it = _composed.begin(); it != _composed.end();)
        it = Forget(it);
}

CanvasPass::ComposedMap::iterator CanvasPass::Forget(ComposedMap::iterator layer)
{
    if (layer->second.Texture != nullptr)
        SDL_DestroyTexture(layer->second.Texture);
    return _composed.erase(layer);
}

void CanvasPass::Draw(SDL_Renderer* target, SpriteTextures& textures, TextPieces& texts)
{
    const Engine& engine = Engine::Current();
    if (_hierarchyVersion != engine.HierarchyVersion() || _graphicsVersion != Canvas::GraphicsVersion() ||
        _masksVersion != RectMask::Version() || _layersVersion != ComposedLayer::Version())
    {
        List();
        _hierarchyVersion = engine.HierarchyVersion();
        _graphicsVersion = Canvas::GraphicsVersion();
        _masksVersion = RectMask::Version();
        _layersVersion = ComposedLayer::Version();
    }
    // Layers are composed only where their image can be blended into the target's pixels in
    // one pass; SDL's own blending of a see-through image costs as much as the graphics.
    SDL_Rect viewport{};
    _surface = RenderSurface::PixelsOf(target, viewport);
    _imageFormat = _surface != nullptr ? RenderSurface::FormatWithAlpha(*_surface) : 0;
    _viewW = viewport.w;
    _viewH = viewport.h;
    // Every listed mask is enabled on an active object; where it is may change every frame.
    for (size_t i = 0; i < _masks.size(); ++i)
    {
        const RectTransform* rect = _masks[i]->GetComponent<RectTransform>();
        _maskHasRect[i] = rect != nullptr;
        if (rect != nullptr)
            _maskRects[i] = rect->ScreenRect();
    }
    for (const CanvasList& list : _canvases)
    {
        if (!list.Root->IsActiveAndEnabled())
            continue;
        list.Root->Refresh();
        const float canvasScale = list.Root->ScaleFactor();
        for (size_t i = 0; i < list.Graphics.size();)
        {
            const Drawn& drawn = list.Graphics[i];
            if (drawn.Layer == nullptr || _surface == nullptr)
            {
                DrawGraphic(target, textures, texts, canvasScale, drawn);
                ++i;
                continue;
            }
            // A layer's graphics follow one another: they are one subtree in hierarchy order.
            size_t end = i + 1;
            while (end < list.Graphics.size() && list.Graphics[end].Layer == drawn.Layer)
                ++end;
            DrawLayer(target, textures, texts, canvasScale, list, i, end);
            i = end;
        }
    }
    SDL_RenderSetClipRect(target, nullptr);
}

void CanvasPass::DrawGraphic(SDL_Renderer* target, SpriteTextures& textures, TextPieces& texts,
                             float canvasScale, const Drawn& drawn)
{
    if (!drawn.Shown->IsActiveAndEnabled())
        return;
    if (!Clip(target, drawn))
        return;
    if (drawn.AsImage != nullptr)
        DrawImage(target, textures, *drawn.AsImage);
    else if (drawn.AsText != nullptr)
        texts.Draw(*drawn.AsText, canvasScale);
}

void CanvasPass::DrawLayer(SDL_Renderer* target, SpriteTextures& textures, TextPieces& texts,
                           float canvasScale, const CanvasList& list, size_t begin, size_t end)
{
    // The calls are recorded as always; they say whether the image is still what they draw.
    DrawLog* const outer = DrawLog::Current();
    _layerCalls.Clear();
    DrawLog::SetCurrent(&_layerCalls);
    _plainFills = true;
    for (size_t i = begin; i < end; ++i)
        DrawGraphic(target, textures, texts, canvasScale, list.Graphics[i]);
    _plainFills = false;
    DrawLog::SetCurrent(outer);
    SDL_RenderSetClipRect(target, nullptr);

    Composed& layer = _composed[list.Graphics[begin].Layer];
    const bool same = layer.Generation != 0 && layer.TexturesVersion == DrawLog::TexturesVersion() &&
                      _layerCalls.SameAs(layer.Calls);
    if (!same)
        Compose(target, layer);
    if (!layer.Composable)
    {
        if (outer != nullptr)
            outer->Append(layer.Calls);
        else
            layer.Calls.ReplayAll(target);
        return;
    }
    if (layer.Bounds.w > 0 && layer.Bounds.h > 0)
        DrawLog::Composite(target, layer.Pixels.data(), layer.Bounds, layer.Generation);
}

void CanvasPass::Compose(SDL_Renderer* target, Composed& layer)
{
    std::swap(layer.Calls, _layerCalls);
    layer.TexturesVersion = DrawLog::TexturesVersion();
    layer.Generation = ++_generations;
    layer.Composable = Composable(layer.Calls);
    layer.Bounds = {};
    if (!layer.Composable)
        return;
    ++_compositions;
    layer.Bounds = Bounds(layer.Calls, _viewW, _viewH);
    const SDL_Rect& at = layer.Bounds;
    if (at.w <= 0 || at.h <= 0)
        return;
    if (layer.Texture == nullptr || layer.TextureW != at.w || layer.TextureH != at.h)
    {
        if (layer.Texture != nullptr)
            SDL_DestroyTexture(layer.Texture);
        layer.Texture = SDL_CreateTexture(target, _imageFormat, SDL_TEXTUREACCESS_TARGET, at.w, at.h);
        layer.TextureW = at.w;
        layer.TextureH = at.h;
        if (layer.Texture == nullptr)
        {
            Log::Warning(std::string("CanvasPass: cannot make a layer image of ") + std::to_string(at.w) +
                         "x" + std::to_string(at.h) + " pixels (" + SDL_GetError() +
                         "); its graphics are drawn one by one");
            layer.Composable = false;
            return;
        }
    }
    SDL_Texture* const previous = SDL_GetRenderTarget(target);
    SDL_SetRenderTarget(target, layer.Texture);
    SDL_SetRenderDrawColor(target, 0, 0, 0, 0);
    SDL_RenderSetClipRect(target, nullptr);
    SDL_RenderClear(target);
    // Blended onto transparent black, SDL leaves colour times alpha: the image is premultiplied.
    for (const DrawLog::Call& call : layer.Calls.Calls())
        DrawLog::Replay(target, Moved(call, at.x, at.y));
    SDL_RenderSetClipRect(target, nullptr);
    layer.Pixels.resize(static_cast<size_t>(at.w) * static_cast<size_t>(at.h));
    const bool read = SDL_RenderReadPixels(target, nullptr, _imageFormat, layer.Pixels.data(), at.w * 4) == 0;
    SDL_SetRenderTarget(target, previous);
    SDL_RenderSetClipRect(target, nullptr);
    if (!read)
    {
        Log::Warning(std::string("CanvasPass: cannot read a layer image back (") + SDL_GetError() +
                     "); its graphics are drawn one by one");
        layer.Composable = false;
    }
}

void CanvasPass::List()
{
    _canvases.clear();
    _masks.clear();
    _chains.clear();
    std::unordered_set<const ComposedLayer*> listedLayers;
    for (Canvas* canvas : Canvas::RootCanvases(Engine::Current()))
    {
        CanvasList& list = _canvases.emplace_back();
        list.Root = canvas;
        for (const Graphic* graphic : canvas->Graphics())
        {
            Drawn drawn;
            drawn.Shown = graphic;
            drawn.AsImage = dynamic_cast<const Image*>(graphic);
            drawn.AsText = drawn.AsImage == nullptr ? dynamic_cast<const Text*>(graphic) : nullptr;
            drawn.ChainBegin = _chains.size();
            // Masks and layers on inactive objects or disabled ones are left out: changing either
            // moves a version, and the lists are made again.
            for (const Transform* t = &graphic->Transform(); t != nullptr; t = t->Parent())
            {
                const RectMask* mask = t->Object().GetComponent<RectMask>();
                if (mask != nullptr && mask->IsActiveAndEnabled())
                    _chains.push_back(MaskIndex(*mask));
                const ComposedLayer* layer = t->Object().GetComponent<ComposedLayer>();
                if (layer != nullptr && layer->IsActiveAndEnabled())
                {
                    drawn.Layer = layer;
                    listedLayers.insert(layer);
                }
            }
            drawn.ChainCount = _chains.size() - drawn.ChainBegin;
            list.Graphics.push_back(drawn);
        }
    }
    _maskRects.assign(_masks.size(), Rect{});
    _maskHasRect.assign(_masks.size(), false);
    // The images of layers no longer listed go; a layer made later at the same address starts
    // without one.
    for (auto it = _composed.begin(); it != _composed.end();)
        it = listedLayers.count(it->first) != 0 ? std::next(it) : Forget(it);
}

size_t CanvasPass::MaskIndex(const RectMask& mask)
{
    const auto it = std::find(_masks.begin(), _masks.end(), &mask);
    if (it != _masks.end())
        return static_cast<size_t>(it - _masks.begin());
    _masks.push_back(&mask);
    return _masks.size() - 1;
}

bool CanvasPass::Clip(SDL_Renderer* target, const Drawn& drawn)
{
    Rect clip{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    bool masked = false;
    for (size_t i = drawn.ChainBegin; i < drawn.ChainBegin + drawn.ChainCount; ++i)
    {
        const size_t mask = _chains[i];
        if (!_maskHasRect[mask])
            continue;
        masked = true;
        if (!Intersect(clip, _maskRects[mask], clip))
            return false;
    }
    if (!masked)
    {
        SDL_RenderSetClipRect(target, nullptr);
        return true;
    }
    const SDL_FRect f = SdlConvert::ToSdlRect(clip);
    const SDL_Rect pixels{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
                          static_cast<int>(std::ceil(f.x + f.w) - std::floor(f.x)),
                          static_cast<int>(std::ceil(f.y + f.h) - std::floor(f.y))};
    SDL_RenderSetClipRect(target, &pixels);
    return true;
}

void CanvasPass::DrawImage(SDL_Renderer* target, SpriteTextures& textures, const Image& image)
{
    const Color color = image.DrawColor();
    if (color.a <= 0.0f)
        return;
    Rect rect = image.RectTransform().ScreenRect();
    if (rect.width <= 0.0f || rect.height <= 0.0f)
        return;
    // Art wholly off the screen (a parked screen) is neither drawn nor made into a texture.
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    Rect onScreen;
    if (!Intersect(rect, screen, onScreen))
        return;
    const SDL_Color tint = SdlConvert::ToSdl(color);
    SDL_Texture* texture = nullptr;
    if (const SpriteRef& sprite = image.GetSprite())
    {
        // Fitted first, so the texture is made at the size it is drawn.
        const Vector2 natural = textures.NaturalSize(sprite->Path);
        if (image.PreserveAspect() && natural.x > 0.0f && natural.y > 0.0f)
        {
            const float fit = std::min(rect.width / natural.x, rect.height / natural.y);
            const Vector2 size{natural.x * fit, natural.y * fit};
            rect = {rect.Center().x - size.x * 0.5f, rect.Center().y - size.y * 0.5f, size.x, size.y};
        }
        texture = textures.Texture(sprite->Path, rect.width, rect.height, nullptr);
        if (texture == nullptr)
            return;
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        textures.SetBlend(texture, tint.a);
    }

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
        Radial(target, rect, fill, texture, tint);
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
    SDL_FRect dest = SdlConvert::ToSdlRect(shown);
    if (texture == nullptr)
    {
        // A large see-through fill (a dimming layer) is copied, tile by tile, from an opaque
        // texture of its colour with the alpha as modulation, which SDL's software renderer
        // does far faster than it blends a fill.
        const int w = static_cast<int>(std::lround(dest.w));
        const int h = static_cast<int>(std::lround(dest.h));
        const int tileW = std::min(w, SolidTilePixels);
        const int tileH = std::min(h, SolidTilePixels);
        SDL_Texture* solid = !_plainFills && tint.a < 255 && w * h >= MinSolidCopyPixels
                                 ? textures.Solid(tint, tileW, tileH)
                                 : nullptr;
        if (solid == nullptr)
        {
            DrawLog::Fill(target, dest, tint);
            return;
        }
        SDL_SetTextureAlphaMod(solid, tint.a);
        SDL_SetTextureBlendMode(solid, SDL_BLENDMODE_BLEND);
        const SDL_FRect whole = SdlConvert::AtTextureSize(dest, w, h);
        for (int y = 0; y < h; y += tileH)
            for (int x = 0; x < w; x += tileW)
            {
                const SDL_Rect part{0, 0, std::min(tileW, w - x), std::min(tileH, h - y)};
                const SDL_FRect at{whole.x + static_cast<float>(x), whole.y + static_cast<float>(y),
                                   static_cast<float>(part.w), static_cast<float>(part.h)};
                DrawLog::Copy(target, solid, &part, at);
            }
        return;
    }
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Rect src{static_cast<int>(source.x * static_cast<float>(tw)),
                       static_cast<int>(source.y * static_cast<float>(th)),
                       std::max(1, static_cast<int>(std::lround(source.w * static_cast<float>(tw)))),
                       std::max(1, static_cast<int>(std::lround(source.h * static_cast<float>(th))))};
    // A whole texture at its own size is copied without scaling; a part of one is left as laid out.
    if (src.w == tw && src.h == th)
        dest = SdlConvert::AtTextureSize(dest, tw, th);
    DrawLog::Copy(target, texture, &src, dest);
}

// A clockwise sweep from the bottom centre, as a fan of triangles from the middle.
void CanvasPass::Radial(SDL_Renderer* target, Rect rect, float fill, SDL_Texture* texture, SDL_Color tint)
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
    _vertices.clear();
    const int segments = std::max(1, static_cast<int>(std::ceil(fill * RadialSegments)));
    const float sweep = fill * 2.0f * Mathf::Pi;
    Vector2 previous = edgePoint(0.0f);
    for (int i = 1; i <= segments; ++i)
    {
        const Vector2 next = edgePoint(sweep * static_cast<float>(i) / static_cast<float>(segments));
        _vertices.push_back(vertex(centre));
        _vertices.push_back(vertex(previous));
        _vertices.push_back(vertex(next));
        previous = next;
    }
    DrawLog::Geometry(target, texture, _vertices);
}

} // namespace platform
