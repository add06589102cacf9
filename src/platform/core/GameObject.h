#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform
{

class Component;
class Engine;
class Scene;

// A named, tagged node of a scene: owns its components and its Transform. Created through
// Engine::CreateObject (or GameObject::Create), destroyed through GameObject::Destroy, which
// takes effect at the end of the frame.
class GameObject
{
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    // A new active object in the active scene, optionally under a parent.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame (between frames, of the next one); the children go with it.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // Destroy was called; the object still exists until the end of the frame.
    bool Destroyed() const { return _destroyRequested; }

    platform::Transform& Transform() { return _transform; }
    const platform::Transform& Transform() const { return _transform; }
    Scene& OwnerScene() const;
    Engine& OwnerEngine() const { return *_engine; }

    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    Ref<GameObject> SelfRef() const { return Ref<GameObject>(const_cast<GameObject*>(this), _life); }
    std::weak_ptr<const void> Life() const { return _life; }

private:
    friend class Engine;
    friend class Transform;

    GameObject(Engine& engine, Scene& scene, std::string name);

    void AttachComponent(std::unique_ptr<Component> component);
    template <class T> T* FindInChildren(bool includeInactive) const;
    void UpdateActiveInHierarchy();
    void BeforeReparent();
    void AfterReparent();
    int RootSiblingIndex() const;
    void SetRootSiblingIndex(int index);
    void SiblingOrderChanged();

    Engine* _engine;
    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    platform::Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
    std::shared_ptr<const bool> _life = std::make_shared<const bool>(true);
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyRequested = false;
};

template <class T, class... Args> T& GameObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

template <class T> T* GameObject::GetComponent() const
{
    for (const auto& c : _components)
    {
        T* match = nullptr;
        // A final type is found by its exact type, far cheaper to compare than a failed cast is
        // to make; the UI asks every object up the hierarchy for its canvas each frame.
        if constexpr (std::is_final_v<T>)
        {
            const Component& component = *c;
            if (typeid(component) == typeid(T))
                match = static_cast<T*>(c.get());
        }
        else
        {
            match = dynamic_cast<T*>(c.get());
        }
        if (match && !c->Destroyed())
            return match;
    }
    return nullptr;
}

template <class T> T* GameObject::FindInChildren(bool includeInactive) const
{
    if (!includeInactive && !_activeInHierarchy)
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    for (const platform::Transform* child : _transform.Children())
    {
        if (T* found = child->Object().template FindInChildren<T>(includeInactive))
            return found;
    }
    return nullptr;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    return FindInChildren<T>(includeInactive);
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    if (!includeInactive && !_activeInHierarchy)
        return found;
    for (const auto& c : _components)
    {
        if (auto* match = dynamic_cast<T*>(c.get()); match && !c->Destroyed())
            found.push_back(match);
    }
    for (const platform::Transform* child : _transform.Children())
    {
        auto more = child->Object().template GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

template <class T> T* Component::GetComponent() const
{
    return _object->GetComponent<T>();
}

template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return _object->GetComponentInChildren<T>(includeInactive);
}

} // namespace platform
