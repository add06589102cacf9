#include "util/CameraExtension.h"

#include "platform/core/Camera.h"

namespace game
{

using platform::Camera;
using platform::Vector3;

namespace
{
// Viewport (0, 0) is the bottom left of the view, (1, 1) the top right.
Vector3 ViewportToWorldAtNearPlane(const Camera& camera, float viewportX, float viewportY)
{
    return camera.ViewportToWorldPoint({viewportX, viewportY, camera.NearClipPlane()});
}
} // namespace

Vector3 CameraExtension::ViewportTopLeftToWorldPoint(const Camera& camera)
{
    return ViewportToWorldAtNearPlane(camera, 0.0f, 1.0f);
}

Vector3 CameraExtension::ViewportTopRightToWorldPoint(const Camera& camera)
{
    return ViewportToWorldAtNearPlane(camera, 1.0f, 1.0f);
}

Vector3 CameraExtension::ViewportBottomRightToWorldPoint(const Camera& camera)
{
    return ViewportToWorldAtNearPlane(camera, 1.0f, 0.0f);
}

Vector3 CameraExtension::ViewportBottomLeftToWorldPoint(const Camera& camera)
{
    return ViewportToWorldAtNearPlane(camera, 0.0f, 0.0f);
}

Vector3 CameraExtension::ViewportMiddleTopToWorldPoint(const Camera& camera)
{
    return ViewportToWorldAtNearPlane(camera, 0.5f, 1.0f);
}

Vector3 CameraExtension::ViewportMiddleRightToWorldPoint(const Camera& camera)
{
    return ViewportToWorldAtNearPlane(camera, 1.0f, 0.5f);
}

Vector3 CameraExtension::ViewportMiddleBottomToWorldPoint(const Camera& camera)
{
    return ViewportToWorldAtNearPlane(camera, 0.5f, 0.0f);
}

Vector3 CameraExtension::ViewportMiddleLeftToWorldPoint(const Camera& camera)
{
    return ViewportToWorldAtNearPlane(camera, 0.0f, 0.5f);
}

} // namespace game
