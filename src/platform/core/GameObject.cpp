#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace platform
{

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : _engine(&engine), _scene(&scene), _name(std::move(name))
{
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, platform::Transform* parent)
{
    return Engine::Current().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object)
{
    if (object)
        object->_engine->Destroy(object);
}

void GameObject::Destroy(Component* component)
{
    if (component)
        component->Object()._engine->Destroy(component);
}

Scene& GameObject::OwnerScene() const
{
    return *_scene;
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active || _destroyRequested)
        return;
    _activeSelf = active;
    UpdateActiveInHierarchy();
    _engine->HierarchyChanged();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    Component& c = *component;
    c._object = this;
    _components.push_back(std::move(component));
    _engine->RegisterComponent(c);
    if (_activeInHierarchy)
    {
        c._awoken = true;
        ComponentCallbacks::Awake(c);
        if (c._enabled && !c._destroyed)
            _engine->EnableComponent(c);
    }
}

void GameObject::UpdateActiveInHierarchy()
{
    const platform::Transform* parent = _transform.Parent();
    const bool active = _activeSelf && (parent == nullptr || parent->Object()._activeInHierarchy);
    if (active == _activeInHierarchy)
        return;
    _activeInHierarchy = active;
    if (active)
        _engine->Activate(*this);
    else
        _engine->Deactivate(*this);
    // Children may be reparented by the callbacks above: walk a copy.
    const std::vector<platform::Transform*> children = _transform.Children();
    for (platform::Transform* child : children)
    {
        if (child->Parent() == &_transform)
            child->Object().UpdateActiveInHierarchy();
    }
}

void GameObject::BeforeReparent()
{
    if (_transform.Parent() == nullptr)
        std::erase(_scene->_roots, this);
}

void GameObject::AfterReparent()
{
    platform::Transform* parent = _transform.Parent();
    if (parent == nullptr)
    {
        _scene->_roots.push_back(this);
    }
    else if (parent->Object()._scene != _scene)
    {
        // The subtree joins the parent's scene.
        std::vector<GameObject*> stack{this};
        while (!stack.empty())
        {
            GameObject* o = stack.back();
            stack.pop_back();
            o->_scene = parent->Object()._scene;
            for (platform::Transform* child : o->_transform.Children())
                stack.push_back(&child->Object());
        }
    }
    UpdateActiveInHierarchy();
    _engine->HierarchyChanged();
}

int GameObject::RootSiblingIndex() const
{
    const auto& roots = _scene->_roots;
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

void GameObject::SetRootSiblingIndex(int index)
{
    auto& roots = _scene->_roots;
    std::erase(roots, this);
    const int clamped = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + clamped, this);
    _engine->HierarchyChanged();
}

void GameObject::SiblingOrderChanged()
{
    _engine->HierarchyChanged();
}

} // namespace platform
