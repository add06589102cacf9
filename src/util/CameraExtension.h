#pragma once

#include "platform/core/Math.h"

namespace platform
{
class Camera;
}

namespace game
{

// World points of the corners and edge middles of a camera's view, at its near
// clip plane: where to place or bound things against the visible field whatever
// the screen's shape.
class CameraExtension final
{
public:
    CameraExtension() = delete;

    static platform::Vector3 ViewportTopLeftToWorldPoint(const platform::Camera& camera);
    static platform::Vector3 ViewportTopRightToWorldPoint(const platform::Camera& camera);
    static platform::Vector3 ViewportBottomRightToWorldPoint(const platform::Camera& camera);
    static platform::Vector3 ViewportBottomLeftToWorldPoint(const platform::Camera& camera);
    static platform::Vector3 ViewportMiddleTopToWorldPoint(const platform::Camera& camera);
    static platform::Vector3 ViewportMiddleRightToWorldPoint(const platform::Camera& camera);
    static platform::Vector3 ViewportMiddleBottomToWorldPoint(const platform::Camera& camera);
    static platform::Vector3 ViewportMiddleLeftToWorldPoint(const platform::Camera& camera);
};

} // namespace game
