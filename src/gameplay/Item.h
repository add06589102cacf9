#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string>

namespace platform
{
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
} // namespace platform

namespace game
{

// A collectable that rows put on the field: a blue point is worth a point of score, a yellow
// point a coin, and a green point heals a character standing on it. The characters collect
// them; rows place, displace and pool them.
class Item final : public platform::Component
{
public:
    // Only the three points behave; the scenery kinds are named for templates.
    enum class ItemType
    {
        BluePoint = 0,
        YellowPoint = 1,
        GreenPoint = 2,
        TwoTreesMagical = 3,
        TwoTreesAutumn = 4,
        TwoTrees = 5,
        TreeStumpMushrooms1 = 6,
        TreeStumpMushrooms2 = 7,
        TreeStump = 8,
        TreeRockMagical = 9,
        TreeRockAutumn = 10,
        TreeRock = 11,
        Tree = 12,
        TallTreeRockMagical = 13,
        TallTreeRock = 14,
        Rock = 15,
        Grass = 16,
        GrassFlowers = 17,
        GrassMushrooms = 18,
        Spike1 = 19,
        Spike2 = 20,
        Tower1 = 21,
        Tower2 = 22,
    };

    // Every item is set to this local scale when it is placed.
    static constexpr platform::Vector3 PlacedScale{0.1f, 0.4f, 0.0f};

    // Sets the kind, the sprite of a point and the position local to the row.
    void Setup(ItemType itemType, platform::Vector3 startPosition);
    // Shows the sprite of that file of the sprite folder.
    void ChangeSprite(const std::string& target);
    // Takes the item out of the world's list of live items, parks it off the field (so no
    // trigger still pending this step can reach it) and hands it back to the Item pool. An item
    // that is no longer on the field is left alone.
    void Destroy();

    ItemType CurrentItem() const { return _itemType; }
    // The kind of a template, before any Setup.
    void SetItemType(ItemType itemType) { _itemType = itemType; }

protected:
    void Awake() override;

private:
    ItemType _itemType = ItemType::BluePoint;
    platform::SpriteRenderer* _spriteRenderer = nullptr;
    platform::Rigidbody2D* _rigidbody2D = nullptr;
    platform::CircleCollider2D* _circleCollider2D = nullptr;
};

} // namespace game
