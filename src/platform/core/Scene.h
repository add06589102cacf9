#pragma once

#include <string>
#include <vector>

namespace platform
{

class GameObject;

// A loaded scene: a name and its root objects in hierarchy order. The engine owns the objects;
// the persistent scene holds the objects kept across scene loads.
class Scene
{
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    const std::vector<GameObject*>& RootObjects() const { return _roots; }

private:
    friend class Engine;
    friend class GameObject;

    std::string _name;
    std::vector<GameObject*> _roots;
};

// A scene load in the background. Progress stops at 0.9 until activation is allowed; the
// scene then replaces the active one at the end of that frame.
class AsyncOperation
{
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }

private:
    friend class Engine;

    std::string _sceneName;
    float _progress = 0.0f;
    bool _allowActivation = true;
    bool _done = false;
};

} // namespace platform
