#pragma once

#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

namespace platform
{
class GameObject;
} // namespace platform

namespace game
{

// One loan of a pooled object, kept by whoever holds the object between taking and returning it
// (from PoolController::HandleOf). The pool moves an object's generation on each time it comes
// back, so a handle kept past that return is stale: the pool says so and refuses a return
// through it, instead of taking back an object it has since handed to someone else.
struct PooledHandle
{
    platform::Ref<platform::GameObject> Object;
    uint32_t Generation = 0; // 0: no loan

    // The object while it exists, stale or not; ask the pool whether the loan still holds.
    platform::GameObject* Get() const { return Object.Get(); }
};

// The objects behind the handles, in order, stale or not.
inline std::vector<platform::GameObject*> ObjectsOf(const std::vector<PooledHandle>& handles)
{
    std::vector<platform::GameObject*> objects;
    objects.reserve(handles.size());
    for (const PooledHandle& handle : handles)
        objects.push_back(handle.Get());
    return objects;
}

} // namespace game
