#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <memory>

namespace platform
{

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// The base of every behaviour placed on a GameObject. The engine calls the protected callbacks:
// Awake when the object is first active, OnEnable/OnDisable as it becomes active or inactive,
// Start before the first Update, Update and LateUpdate every frame while enabled, OnDestroy at
// the end. What a callback throws is caught and reported to the log instead of crashing.
class Component
{
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& Object() const { return *_object; }
    platform::Transform& Transform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool Destroyed() const { return _destroyed; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Starts a timed routine owned by this component; it runs at once up to its first wait.
    // Refused (returns an invalid handle) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool RoutineRunning(RoutineHandle handle) const;

    Ref<Component> SelfRef() const { return Ref<Component>(const_cast<Component*>(this), _life); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class Engine;
    friend struct ComponentCallbacks;

    GameObject* _object = nullptr;
    std::shared_ptr<const bool> _life = std::make_shared<const bool>(true);
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable has not yet
    bool _destroyed = false;
};

// The one door through which the engine's systems (physics, input, the frame loop) invoke the
// protected callbacks. Each call catches what the callback throws and reports it.
struct ComponentCallbacks
{
    static void Awake(Component& c);
    static void OnEnable(Component& c);
    static void Start(Component& c);
    static void Update(Component& c);
    static void LateUpdate(Component& c);
    static void OnDisable(Component& c);
    static void OnDestroy(Component& c);
    static void OnTriggerEnter2D(Component& c, Collider2D& other);
    static void OnTriggerStay2D(Component& c, Collider2D& other);
    static void OnTriggerExit2D(Component& c, Collider2D& other);
    static void OnCollisionEnter2D(Component& c, const Collision2D& collision);
    static void OnApplicationPause(Component& c, bool paused);
};

} // namespace platform

// GameObject.h defines the member templates above; both headers need each other complete.
#include "platform/core/GameObject.h"
