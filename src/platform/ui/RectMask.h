#pragma once

#include "platform/core/Math.h"
#include "platform/ui/SwitchVersion.h"

namespace platform
{

class GameObject;

// Clips the graphics below its object to its rectangle: outside it they are neither drawn nor
// hit by pointers. A scroll view's viewport carries one. Its Version() tells a cached list of the
// masks above a graphic that it is stale.
class RectMask final : public SwitchVersion<RectMask>
{
public:
    // False when an enabled mask above the object leaves the pixel outside.
    static bool PixelVisible(const GameObject& object, Vector2 pixel);
};

} // namespace platform
