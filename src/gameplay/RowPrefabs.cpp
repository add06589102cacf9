#include "gameplay/RowPrefabs.h"

#include "gameplay/Prefabs.h"
#include "gameplay/Row.h"
#include "gameplay/RowCluster.h"
#include "platform/core/GameObject.h"

namespace game
{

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
                              object.AddComponent<Row>();
                              return object;
                          });
    }
}

} // namespace game
