#include "platform/render/WorldPass.h"

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/render/DrawLog.h"
#include "platform/render/SdlConvert.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteTextures.h"

#include <algorithm>
#include <cmath>

namespace platform
{

void WorldPass::Draw(SDL_Renderer* target, SpriteTextures& textures, const std::vector<std::string>& layers)
{
    const Camera* camera = Camera::Main();
    const Color background = camera != nullptr ? camera->BackgroundColor() : Color::Black();
    const SDL_Color clear = SdlConvert::ToSdl(background);
    SDL_RenderSetClipRect(target, nullptr);
    DrawLog::ClearTarget(target, {clear.r, clear.g, clear.b, 255});
    if (camera == nullptr)
        return;

    const SpriteRegistry* registry = Engine::Current().FindSystem<SpriteRegistry>();
    if (registry == nullptr)
        return;
    if (registry != _sortedRegistry || registry->Version() != _sortedRegistryVersion ||
        SpriteRenderer::SortingVersion() != _sortedSortingVersion || layers != _sortedLayers)
        Sort(*registry, layers);

    const float pixelsPerUnit = static_cast<float>(Screen::Height()) / (2.0f * camera->OrthographicSize());
    const float cameraAngle = camera->Transform().EulerAngles().z;
    for (const Item& item : _items)
    {
        const SpriteRenderer& sprite = *item.Sprite;
        // Listed while enabled; one whose object waits for the end of the frame is not drawn.
        if (!sprite.CurrentSprite() || sprite.Object().Destroyed())
            continue;
        DrawSprite(target, textures, sprite, *camera, pixelsPerUnit, cameraAngle);
    }
}

void WorldPass::Sort(const SpriteRegistry& registry, const std::vector<std::string>& layers)
{
    _items.clear();
    size_t sequence = 0;
    for (const SpriteRenderer* sprite : registry.Sprites())
    {
        const auto layer = std::find(layers.begin(), layers.end(), sprite->SortingLayerName());
        const int layerIndex = layer == layers.end() ? 0 : static_cast<int>(layer - layers.begin());
        _items.push_back({layerIndex, sprite->SortingOrder(), sequence++, sprite});
    }
    std::sort(_items.begin(), _items.end(),
              [](const Item& a, const Item& b)
              {
                  if (a.Layer != b.Layer)
                      return a.Layer < b.Layer;
                  if (a.Order != b.Order)
                      return a.Order < b.Order;
                  return a.Sequence < b.Sequence;
              });
    _sortedRegistry = &registry;
    _sortedRegistryVersion = registry.Version();
    _sortedSortingVersion = SpriteRenderer::SortingVersion();
    _sortedLayers = layers;
}

void WorldPass::DrawSprite(SDL_Renderer* target, SpriteTextures& textures, const SpriteRenderer& sprite,
                           const Camera& camera, float pixelsPerUnit, float cameraAngle)
{
    const float screenW = static_cast<float>(Screen::Width());
    const float screenH = static_cast<float>(Screen::Height());
    const Sprite& art = *sprite.CurrentSprite();
    const Transform& transform = sprite.Transform();
    const Vector3 scale = transform.LossyScale();
    const float unitsPerArtPixel = art.PixelsPerUnit > 0.0f ? 1.0f / art.PixelsPerUnit : 0.01f;
    // A size set on the renderer wins; else the natural size comes from the file unless the
    // sprite says otherwise.
    Vector2 units = sprite.Size();
    if (!(units.x > 0.0f) || !(units.y > 0.0f))
    {
        Vector2 natural = art.SizePixels;
        if (natural.x <= 0.0f || natural.y <= 0.0f)
            natural = textures.NaturalSize(art.Path);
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
    SDL_Texture* texture = textures.Texture(art.Path, w, h, nullptr);
    if (texture == nullptr)
        return;
    const SDL_Color tint = SdlConvert::ToSdl(sprite.GetColor());
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    textures.SetBlend(texture, tint.a);
    int textureW = 0;
    int textureH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureW, &textureH);
    const SDL_FRect dest = SdlConvert::AtTextureSize(
        {centre.x - w * 0.5f, screenH - centre.y - h * 0.5f, w, h}, textureW, textureH);
    int flip = SDL_FLIP_NONE;
    if (sprite.FlipX() != (scale.x < 0.0f))
        flip |= SDL_FLIP_HORIZONTAL;
    if (scale.y < 0.0f)
        flip |= SDL_FLIP_VERTICAL;
    // Counter-clockwise world degrees to the renderer's clockwise ones.
    const double angle = -static_cast<double>(transform.EulerAngles().z - cameraAngle);
    DrawLog::Copy(target, texture, nullptr, dest, angle, static_cast<SDL_RendererFlip>(flip));
}

} // namespace platform
