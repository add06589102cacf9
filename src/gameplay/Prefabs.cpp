#include "gameplay/Prefabs.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <map>

namespace game
{
namespace
{
std::map<std::string, Prefabs::Prefab>& Registry()
{
    static std::map<std::string, Prefabs::Prefab> registry;
    return registry;
}
} // namespace

bool Prefabs::Register(const std::string& name, Prefab prefab)
{
    if (name.empty() || !prefab)
    {
        platform::Log::Warning("Prefabs: a prefab needs a name and a function (name \"" + name + "\")");
        return false;
    }
    if (!Registry().emplace(name, std::move(prefab)).second)
    {
        platform::Log::Warning("Prefabs: \"" + name + "\" is already registered; unregister it first");
        return false;
    }
    return true;
}

bool Prefabs::Unregister(const std::string& name)
{
    return Registry().erase(name) != 0;
}

bool Prefabs::Contains(const std::string& name)
{
    return Registry().count(name) != 0;
}

Prefabs::Prefab Prefabs::Find(const std::string& name)
{
    const auto it = Registry().find(name);
    return it == Registry().end() ? Prefab() : it->second;
}

platform::GameObject* Prefabs::Instantiate(const std::string& name, platform::Transform* parent)
{
    const auto it = Registry().find(name);
    if (it == Registry().end())
    {
        platform::Log::Warning("Prefabs: no prefab named \"" + name + "\" is registered");
        return nullptr;
    }
    // A copy of the function: building may register or unregister prefabs.
    const Prefab prefab = it->second;
    return &prefab(parent);
}

std::vector<std::string> Prefabs::Names()
{
    std::vector<std::string> names;
    names.reserve(Registry().size());
    for (const auto& entry : Registry())
        names.push_back(entry.first);
    return names;
}

} // namespace game
