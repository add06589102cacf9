#pragma once

namespace platform
{

class Component;
class GameObject;

// A part of the engine that takes its turn in the frame loop: input reads in BeginFrame,
// physics steps in FixedStep, tweens advance in AfterLateUpdate, rendering draws in EndFrame.
// Systems are created on first use through Engine::System<T>() and live as long as the engine.
class EngineSystem
{
public:
    EngineSystem() = default;
    EngineSystem(const EngineSystem&) = delete;
    EngineSystem& operator=(const EngineSystem&) = delete;
    virtual ~EngineSystem() = default;

    virtual void BeginFrame() {}
    virtual void FixedStep(float /*stepSeconds*/) {}
    virtual void AfterLateUpdate() {}
    virtual void EndFrame() {}
    // Called once for each component destroyed, alone or with its object, after its OnDestroy and
    // before its memory goes: a system drops what it keeps for the component (callbacks above all).
    virtual void OnComponentDestroyed(Component& /*component*/) {}
    // Called once for each object destroyed, after OnComponentDestroyed for each of its components.
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
};

} // namespace platform
