#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform
{

class GameObject;

// Clips the graphics below its object to its rectangle: outside it they are neither drawn nor
// hit by pointers. A scroll view's viewport carries one.
class RectMask final : public Component
{
public:
    // False when an enabled mask above the object leaves the pixel outside.
    static bool PixelVisible(const GameObject& object, Vector2 pixel);
    // Bumped whenever a mask is enabled, disabled or destroyed; with the engine's hierarchy
    // version it tells a cached list of the masks above a graphic that it is stale.
    static unsigned Version() { return _version; }

protected:
    void OnEnable() override { ++_version; }
    void OnDisable() override { ++_version; }
    void OnDestroy() override { ++_version; }

private:
    static inline unsigned _version = 1;
};

} // namespace platform
