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
};

} // namespace platform
