#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <cxxabi.h>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

namespace platform
{

Transform& Component::Transform() const
{
    return _object->Transform();
}

void Component::SetEnabled(bool enabled)
{
    if (enabled == _enabled || _destroyed)
        return;
    _enabled = enabled;
    Engine& engine = _object->OwnerEngine();
    if (enabled)
        engine.EnableComponent(*this);
    else
        engine.DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && !_destroyed && _object->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (_destroyed || !_object->ActiveInHierarchy())
    {
        Log::Warning("Routine refused on inactive object \"" + _object->Name() +
                     "\": activate it before starting routines");
        return {};
    }
    return _object->OwnerEngine().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle)
{
    if (handle.Valid())
        _object->OwnerEngine().Routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines()
{
    _object->OwnerEngine().Routines().StopAll(this);
}

bool Component::RoutineRunning(RoutineHandle handle) const
{
    return handle.Valid() && _object->OwnerEngine().Routines().IsRunning(handle);
}

namespace
{
std::string TypeName(const Component& c)
{
    const char* mangled = typeid(c).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps the first ")" of a report at the end of the callback's name.
    const std::string anonymous = "(anonymous namespace)::";
    for (size_t at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous))
        name.erase(at, anonymous.size());
    return name;
}

// Runs one callback; what it throws becomes an exception report naming the type, the callback
// and the object, e.g. "game::WorldController.Update() (on World)".
template <class Call> void Guard(Component& c, const char* callback, Call&& call)
{
    try
    {
        call();
    }
    catch (const std::exception& e)
    {
        Log::Exception(e.what(), TypeName(c) + "." + callback + "() (on " + c.Object().Name() + ")");
    }
    catch (...)
    {
        Log::Exception("unknown exception",
                       TypeName(c) + "." + callback + "() (on " + c.Object().Name() + ")");
    }
}
} // namespace

void ComponentCallbacks::Awake(Component& c)
{
    Guard(c, "Awake", [&] { c.Awake(); });
}
void ComponentCallbacks::OnEnable(Component& c)
{
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
}
void ComponentCallbacks::Start(Component& c)
{
    Guard(c, "Start", [&] { c.Start(); });
}
void ComponentCallbacks::Update(Component& c)
{
    Guard(c, "Update", [&] { c.Update(); });
}
void ComponentCallbacks::LateUpdate(Component& c)
{
    Guard(c, "LateUpdate", [&] { c.LateUpdate(); });
}
void ComponentCallbacks::OnDisable(Component& c)
{
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}
void ComponentCallbacks::OnDestroy(Component& c)
{
    Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
}

void ComponentCallbacks::OnTriggerEnter2D(Component& c, Collider2D& other)
{
    Guard(c, "OnTriggerEnter2D", [&] { c.OnTriggerEnter2D(other); });
}

void ComponentCallbacks::OnTriggerStay2D(Component& c, Collider2D& other)
{
    Guard(c, "OnTriggerStay2D", [&] { c.OnTriggerStay2D(other); });
}

void ComponentCallbacks::OnTriggerExit2D(Component& c, Collider2D& other)
{
    Guard(c, "OnTriggerExit2D", [&] { c.OnTriggerExit2D(other); });
}

void ComponentCallbacks::OnCollisionEnter2D(Component& c, const Collision2D& collision)
{
    Guard(c, "OnCollisionEnter2D", [&] { c.OnCollisionEnter2D(collision); });
}

void ComponentCallbacks::OnApplicationPause(Component& c, bool paused)
{
    Guard(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
}

} // namespace platform
