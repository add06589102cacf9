#pragma once

#include "platform/core/Component.h"

namespace platform
{

// A component kind whose Version() is bumped whenever one of its components is enabled, disabled
// or destroyed: with the engine's hierarchy version it tells a cached list of the components of
// that kind above a graphic that it is stale. Derived as `class RectMask : public
// SwitchVersion<RectMask>`, so each kind counts on its own.
template <class Kind> class SwitchVersion : public Component
{
public:
    static unsigned Version() { return _version; }

protected:
    void OnEnable() override { ++_version; }
    void OnDisable() override { ++_version; }
    void OnDestroy() override { ++_version; }

private:
    static inline unsigned _version = 1;
};

} // namespace platform
