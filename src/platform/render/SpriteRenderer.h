#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <string>

namespace platform
{

// Draws one sprite in the world at its object's transform, tinted by a colour. The renderer
// draws world sprites by sorting layer, then order within the layer, then in the order the
// sprite renderers were created; a disabled renderer or an empty sprite draws nothing. The
// component itself is pure state, so it works headless; while enabled it is listed in the
// engine's SpriteRegistry.
class SpriteRenderer : public Component
{
public:
    SpriteRenderer() : _creationIndex(++_created) {}

    const SpriteRef& CurrentSprite() const { return _sprite; }
    void SetSprite(SpriteRef sprite) { _sprite = std::move(sprite); }
    // The sprite of a file in the sprite folder; an empty name clears the sprite.
    void SetSpriteFile(const std::string& fileName);
    // The file the current sprite comes from, or "" without one.
    std::string SpriteFile() const { return _sprite ? _sprite->Path : std::string(); }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // Changes the alpha only; the colour channels are kept.
    void SetAlpha(float alpha) { _color.a = alpha; }

    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string layer);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    // Bumped whenever any renderer's layer or order changes, so a sorted list knows it is stale.
    static unsigned SortingVersion() { return _sortingVersion; }
    // Counts up as renderers are made: the draw order among equal layers and orders.
    std::uint64_t CreationIndex() const { return _creationIndex; }
    // The drawn size in the object's local units; zero (the default) draws the sprite at its
    // file's pixel size over its pixels per unit. Kept when the sprite changes.
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline std::uint64_t _created = 0;
    static inline unsigned _sortingVersion = 1;

    std::uint64_t _creationIndex;
    SpriteRef _sprite;
    Color _color = Color::White();
    std::string _sortingLayerName = "Default";
    int _sortingOrder = 0;
    Vector2 _size{};
    bool _flipX = false;
};

} // namespace platform
