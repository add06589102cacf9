#include "gameplay/Item.h"

#include "gameplay/Parking.h"
#include "gameplay/PoolController.h"
#include "gameplay/WorldController.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/AssetController.h"

#include <algorithm>

namespace game
{

void Item::Awake()
{
    _spriteRenderer = GetComponent<platform::SpriteRenderer>();
    _rigidbody2D = GetComponent<platform::Rigidbody2D>();
    _circleCollider2D = GetComponent<platform::CircleCollider2D>();
}

void Item::Setup(ItemType itemType, platform::Vector3 startPosition)
{
    _itemType = itemType;
    if (const AssetController* assets = AssetController::Instance())
    {
        const game::SpriteAsset& sprites = assets->SpriteAsset();
        switch (itemType)
        {
        case ItemType::GreenPoint:
            ChangeSprite(sprites.GreenCollectibleSprite);
            break;
        case ItemType::YellowPoint:
            ChangeSprite(sprites.YellowCollectibleSprite);
            break;
        case ItemType::BluePoint:
            ChangeSprite(sprites.BlueCollectibleSprite);
            break;
        default:
            break; // scenery keeps the sprite of its template
        }
    }
    Transform().SetLocalPosition(startPosition);
    Transform().SetLocalScale(PlacedScale);
}

void Item::ChangeSprite(const std::string& target)
{
    if (_spriteRenderer != nullptr)
        _spriteRenderer->SetSpriteFile(target);
}

void Item::Destroy()
{
    // A character's two triggers or a step-off and a displacement can end one item in the same
    // frame; only the first may hand it back, or the second could take a loan made since.
    if (!Object().ActiveInHierarchy())
        return;
    if (WorldController* world = WorldController::Instance())
    {
        std::vector<platform::GameObject*>& items = world->ItemObjectList;
        items.erase(std::remove(items.begin(), items.end(), &Object()), items.end());
    }
    Transform().SetPosition(ParkingPosition);
    if (PoolController* pools = PoolController::Instance())
        pools->ReturnPooledObject(PoolType::Item, &Object());
    else
        Object().SetActive(false);
}

} // namespace game
