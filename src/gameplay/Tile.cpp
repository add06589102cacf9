#include "gameplay/Tile.h"

#include "diagnostics/Debug.h"
#include "gameplay/PropNames.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

#include <string>

namespace game
{

platform::Transform* Tile::PlayerTransform() const
{
    platform::GameObject* player = _player.Get();
    return player != nullptr ? &player->Transform() : nullptr;
}

platform::SpriteRenderer* Tile::TileSpriteRenderer() const
{
    return static_cast<platform::SpriteRenderer*>(_spriteRenderer.Get());
}

void Tile::Start()
{
    if (platform::GameObject* player = Object().OwnerEngine().Find(PlayerCharacterName))
        _player = player->SelfRef();
    else
        Debug::LogWarning(std::string("Tile: no ") + PlayerCharacterName + " in the scene; " +
                          Object().Name() + " keeps its sorting layer");
    if (platform::SpriteRenderer* renderer = GetComponent<platform::SpriteRenderer>())
        _spriteRenderer = renderer->SelfRef();
}

void Tile::Update()
{
    if (!Object().CompareTag(LargeTileTag))
        return;
    const platform::Transform* player = PlayerTransform();
    platform::SpriteRenderer* renderer = TileSpriteRenderer();
    if (player == nullptr || renderer == nullptr)
        return;
    const bool treeLayer = Transform().Position().y < player->Position().y - TreeLayerBelowPlayer;
    renderer->SetSortingLayerName(treeLayer ? TreeLayer : TilesetLayer);
}

} // namespace game
