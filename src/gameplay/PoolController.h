#pragma once

#include "gameplay/PoolType.h"
#include "gameplay/PooledHandle.h"
#include "gameplay/PooledTextAnimation.h"
#include "gameplay/Prefabs.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform
{
class RectTransform;
} // namespace platform

namespace game
{

// One pool: the prefab it copies, how many copies it starts with, whether it may grow, its
// container and every object that belongs to it.
struct PoolData
{
    Prefabs::Prefab ObjectTemplate;
    int32_t Amount = 0;
    bool CanGrow = true;
    // Set when the pool controller wakes: a child of the controller's object.
    platform::Transform* ContainerTransform = nullptr;
    // Free or in use, in the order made; never shrinks.
    std::vector<platform::Ref<platform::GameObject>> PooledObjectList;
};

// Keeps ready-made copies of every kind of object the game spawns at a high rate, so that a game
// never creates or destroys objects while it runs. A pool's free objects are exactly the children
// of its container: taking one hands out the container's first child, which the caller must give
// a new parent; returning one puts it back under the container, inactive. It knows which pool
// made each object and counts the object's returns as a generation, so a return to another pool,
// a second one, or one through a stale PooledHandle is caught. One per game, kept across scene
// loads (with every pooled object under it), reached through Instance().
class PoolController final : public platform::Singleton<PoolController>
{
public:
    using PoolType = game::PoolType;
    // In the order the pools are made and walked.
    using PoolDictionary = std::vector<std::pair<PoolType, PoolData>>;

    // The pools are made in Awake from the dictionary given here or through SetPoolDictionary.
    explicit PoolController(PoolDictionary poolDictionary = {});

    // Refused once the pools are made.
    void SetPoolDictionary(PoolDictionary poolDictionary);

    // The first free object, inactive and still under the container; when none is free, a new
    // copy without a parent if the pool may grow, else nullptr.
    platform::GameObject* GetPooledObject(PoolType poolType);
    // Back under the container, keeping its world position, inactive, as the last child. Refused
    // with a log line, changing nothing, for an object that this pool did not make or that is
    // already free in it.
    void ReturnPooledObject(PoolType poolType, platform::GameObject* tempObject);
    // The same through a handle; also refused when the handle is stale.
    void ReturnPooledObject(PoolType poolType, const PooledHandle& handle);
    // This loan of a pooled object, to keep while holding it; a null handle for an object that
    // no pool made.
    PooledHandle HandleOf(const platform::GameObject* object) const;
    // The object exists and has not come back to its pool since the handle was made.
    bool IsCurrent(const PooledHandle& handle) const;
    // Returns every object of the pool that is active in the hierarchy; a Text pool's texts have
    // their animation stopped first. Objects that are inactive elsewhere, or still free under the
    // container, are left where they are.
    void ReturnAllPooledObjects(PoolType poolType);
    void ReturnAllPooledObjects();

    // Shows a text from the Text pool under the parent, over the world point as the main camera
    // sees it, and starts its motion; the text returns itself to the pool when that ends. The
    // colour's alpha counts. Refused with a log line without a free text, canvas or camera.
    void DisplayText(const std::string& textContent, int32_t textSize, platform::Color textColor,
                     platform::Transform* parentTransform, platform::Vector2 targetPosition,
                     PooledTextAnimation::AnimationType animationType);
    // The screen canvas whose size places the texts of DisplayText.
    void SetUICanvasRectTransform(platform::RectTransform* canvas) { _uiCanvasRectTransform = canvas; }

    // The pool of that type, or nullptr when the dictionary has no entry for it.
    const PoolData* Pool(PoolType poolType) const;
    const PoolDictionary& Pools() const { return _poolDictionary; }

protected:
    void Awake() override;

private:
    // Which pool made an object, and how many times it has come back to it.
    struct Member
    {
        platform::Ref<platform::GameObject> Object; // tells a live member from a reused address
        PoolType Pool = PoolType::Text;
        uint32_t Generation = 1;
    };

    PoolData* FindPool(PoolType poolType, const char* operation);
    void MakePool(PoolType poolType, PoolData& pool);
    void Enrol(PoolType poolType, platform::GameObject& object);
    const Member* FindMember(const platform::GameObject* object) const;

    PoolDictionary _poolDictionary;
    platform::RectTransform* _uiCanvasRectTransform = nullptr;
    std::array<int, PoolTypeCount> _poolIndex{}; // position in _poolDictionary, -1 when absent
    std::unordered_map<const platform::GameObject*, Member> _members;
    bool _poolsMade = false;
};

} // namespace game
