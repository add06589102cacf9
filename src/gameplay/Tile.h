#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform
{
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace platform

namespace game
{

// Sorts a large scenery sprite (tagged "LargeTile") against the player every frame: a sprite
// standing more than 1.28 units below the player goes on the tree layer, drawn over the player,
// any other on the tileset layer. Sprites without the tag are left alone.
class Tile final : public platform::Component
{
public:
    static constexpr const char* LargeTileTag = "LargeTile";
    static constexpr const char* TreeLayer = "TreeLayer";
    static constexpr const char* TilesetLayer = "Tileset";
    // How far below the player, in world units, a tile must stand to go on the tree layer.
    static constexpr float TreeLayerBelowPlayer = 1.28f;

    // The player's node found before the first frame, or nullptr when there is none (or it was
    // destroyed since).
    platform::Transform* PlayerTransform() const;
    // The tile's own renderer, or nullptr without one.
    platform::SpriteRenderer* TileSpriteRenderer() const;

protected:
    void Start() override;
    void Update() override;

private:
    // Held as references that notice destruction: the player may be removed before the tile.
    platform::Ref<platform::GameObject> _player;
    platform::Ref<platform::Component> _spriteRenderer;
};

} // namespace game
