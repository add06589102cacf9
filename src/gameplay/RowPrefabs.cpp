#include "gameplay/RowPrefabs.h"

#include "gameplay/Prefabs.h"
#include "gameplay/Row.h"
#include "gameplay/RowCluster.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace game
{

namespace
{

// Each row draws as a strip of grass under the characters and items: as wide as the field the
// characters walk (2.8 units) and one row (one unit) high, on the layer behind the field. The
// size is local, so it is divided by the row's scale.
constexpr const char* RowTileSprite = "row_tile.svg";
constexpr const char* RowTileLayer = "Tileset";
constexpr platform::Vector2 RowTileWorldSize{2.8f, 1.0f};
constexpr platform::Vector2 RowTileDrawSize{RowTileWorldSize.x / RowScale.x, RowTileWorldSize.y / RowScale.y};

} // namespace

void RegisterRowPrefabs()
{
    if (!Prefabs::Contains(RowClusterPrefabName))
    {
        Prefabs::Register(RowClusterPrefabName,
                          [](platform::Transform* parent) -> platform::GameObject&
                          {
                              platform::GameObject& object =
                                  platform::GameObject::Create(RowClusterPrefabName, parent);
                              object.AddComponent<RowCluster>();
                              return object;
                          });
    }
    if (!Prefabs::Contains(RowPrefabName))
    {
        Prefabs::Register(RowPrefabName,
                          [](platform::Transform* parent) -> platform::GameObject&
                          {
                              platform::GameObject& object =
                                  platform::GameObject::Create(RowPrefabName, parent);
                              object.Transform().SetLocalScale(RowScale);
                              auto& tile = object.AddComponent<platform::SpriteRenderer>();
                              tile.SetSpriteFile(RowTileSprite);
                              tile.SetSortingLayerName(RowTileLayer);
                              tile.SetSize(RowTileDrawSize);
                              object.AddComponent<Row>();
                              return object;
                          });
    }
}

} // namespace game
