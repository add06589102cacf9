#include "util/CameraExtension.h"

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"

#include <gtest/gtest.h>

using platform::Camera;
using platform::Vector3;

namespace
{
// A 1000 x 2000 pixel portrait screen and a camera at (2, 3, -10) showing 5 x
// 10 world units.
class CameraExtension : public testing::Test
{
protected:
    CameraExtension() : _savedWidth(platform::Screen::Width()), _savedHeight(platform::Screen::Height())
    {
        platform::Screen::SetSize(1000, 2000);
        platform::GameObject& object = _engine.CreateObject("Main Camera");
        object.Transform().SetPosition({2.0f, 3.0f, -10.0f});
        _camera = &object.AddComponent<Camera>();
        _camera->SetOrthographicSize(5.0f);
        _camera->SetNearClipPlane(0.3f);
    }
    ~CameraExtension() override { platform::Screen::SetSize(_savedWidth, _savedHeight); }

    using Helper = Vector3 (*)(const Camera&);
    struct Case
    {
        const char* name;
        Helper helper;
        float x;
        float y;
    };
    // World x and y of each helper for the unrotated camera above.
    static constexpr Case Cases[] = {
        {"TopLeft", game::CameraExtension::ViewportTopLeftToWorldPoint, -0.5f, 8.0f},
        {"TopRight", game::CameraExtension::ViewportTopRightToWorldPoint, 4.5f, 8.0f},
        {"BottomRight", game::CameraExtension::ViewportBottomRightToWorldPoint, 4.5f, -2.0f},
        {"BottomLeft", game::CameraExtension::ViewportBottomLeftToWorldPoint, -0.5f, -2.0f},
        {"MiddleTop", game::CameraExtension::ViewportMiddleTopToWorldPoint, 2.0f, 8.0f},
        {"MiddleRight", game::CameraExtension::ViewportMiddleRightToWorldPoint, 4.5f, 3.0f},
        {"MiddleBottom", game::CameraExtension::ViewportMiddleBottomToWorldPoint, 2.0f, -2.0f},
        {"MiddleLeft", game::CameraExtension::ViewportMiddleLeftToWorldPoint, -0.5f, 3.0f},
    };

    platform::Engine _engine;
    Camera* _camera = nullptr;

private:
    int _savedWidth;
    int _savedHeight;
};
} // namespace

TEST_F(CameraExtension, CornersAndEdgeMiddlesLieOnTheVisibleFieldAtTheNearPlane)
{
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.name);
        const Vector3 point = c.helper(*_camera);
        EXPECT_NEAR(point.x, c.x, 1e-5f);
        EXPECT_NEAR(point.y, c.y, 1e-5f);
        EXPECT_NEAR(point.z, -10.0f + 0.3f, 1e-5f);
    }
}

TEST_F(CameraExtension, PointsFollowTheNearPlaneAndTheCameraRotation)
{
    // A camera turned a quarter turn anticlockwise: the view's top left, 2.5 left
    // of and 5 above the centre in view terms, lies 5 left of and 2.5 below it in
    // the world.
    _camera->Transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    _camera->SetNearClipPlane(1.0f);
    for (const Case& c : Cases)
    {
        SCOPED_TRACE(c.name);
        const Vector3 point = c.helper(*_camera);
        const float viewX = c.x - 2.0f;
        const float viewY = c.y - 3.0f;
        EXPECT_NEAR(point.x, 2.0f - viewY, 1e-4f);
        EXPECT_NEAR(point.y, 3.0f + viewX, 1e-4f);
        EXPECT_NEAR(point.z, -9.0f, 1e-5f);
    }
}
