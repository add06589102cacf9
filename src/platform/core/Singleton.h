#pragma once

#include "platform/core/Engine.h"

namespace platform
{

// How a singleton component treats its first instance and later duplicates.
enum class SingletonRule
{
    KeepAcrossScenes, // the first is kept across scene loads; a duplicate destroys its own object
    SceneOnly,        // as above, but the first lives and dies with its scene
    FirstOnly,        // the first is recorded; a duplicate neither destroys itself nor replaces it
};

// A component reached through a static Instance(). Derived classes call ClaimInstance() first
// thing in Awake and stop there when it returns false (a duplicate):
//
//     void Awake() override { if (!ClaimInstance()) return; LoadGame(); }
template <class T, SingletonRule Rule = SingletonRule::KeepAcrossScenes> class Singleton : public Component
{
public:
    static T* Instance() { return _instance; }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() override
    {
        if (_owner == this)
        {
            _instance = nullptr;
            _owner = nullptr;
        }
    }

    // True when this component is the instance; a duplicate applies the rule and returns false.
    bool ClaimInstance()
    {
        if (_instance != nullptr && _owner != this)
        {
            if constexpr (Rule != SingletonRule::FirstOnly)
                GameObject::Destroy(&Object());
            return false;
        }
        _instance = static_cast<T*>(this);
        _owner = this;
        if constexpr (Rule == SingletonRule::KeepAcrossScenes)
            Object().OwnerEngine().DontDestroyOnLoad(Object());
        return true;
    }

private:
    static inline T* _instance = nullptr;
    static inline const Singleton* _owner = nullptr;
};

} // namespace platform
