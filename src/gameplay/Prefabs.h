#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform
{
class GameObject;
class Transform;
} // namespace platform

namespace game
{

// The registry of prefabs by name. A prefab is a function that builds one object, active, under
// the given parent (none: at the root of the active scene) and returns it. The scenes register
// the game's prefabs at start-up; the pool table and other spawners refer to them by name.
class Prefabs
{
public:
    using Prefab = std::function<platform::GameObject&(platform::Transform* parent)>;

    // Refused, with a warning, for an empty name or function and for a name already taken.
    static bool Register(const std::string& name, Prefab prefab);
    static bool Unregister(const std::string& name);
    static bool Contains(const std::string& name);
    // The prefab of that name, or an empty function.
    static Prefab Find(const std::string& name);
    // Builds one object from the named prefab; nullptr, with a warning, for an unknown name.
    static platform::GameObject* Instantiate(const std::string& name, platform::Transform* parent = nullptr);
    // Every registered name, sorted.
    static std::vector<std::string> Names();
};

} // namespace game
