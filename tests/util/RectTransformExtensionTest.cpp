#include "util/RectTransformExtension.h"

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

#include <array>
#include <gtest/gtest.h>

using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

namespace
{
// A 400 x 300 parent rectangle with one 100 x 50 child centred in it.
class RectTransformExtension : public testing::Test
{
protected:
    RectTransformExtension()
        : _parentObject(_engine.CreateObject("Parent")), _childObject(_engine.CreateObject("Child")),
          _parent(RectTransform::Of(_parentObject)), _child(RectTransform::Of(_childObject))
    {
        _parent.SetSizeDelta({400.0f, 300.0f});
        _childObject.Transform().SetParent(&_parentObject.Transform(), false);
        _child.SetSizeDelta({100.0f, 50.0f});
    }

    static void ExpectSameCorners(const std::array<Vector3, 4>& expected,
                                  const std::array<Vector3, 4>& actual)
    {
        for (size_t i = 0; i < expected.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "corner " << i);
            EXPECT_NEAR(expected[i].x, actual[i].x, 1e-3f);
            EXPECT_NEAR(expected[i].y, actual[i].y, 1e-3f);
        }
    }

    platform::Engine _engine;
    platform::GameObject& _parentObject;
    platform::GameObject& _childObject;
    RectTransform& _parent;
    RectTransform& _child;
};
} // namespace

TEST_F(RectTransformExtension, SetPivotShiftsLocalPositionAndKeepsTheRectangleInPlace)
{
    const Vector3 before = _childObject.Transform().LocalPosition();
    const std::array<Vector3, 4> corners = _child.WorldCorners();

    game::RectTransformExtension::SetPivot(_child, {0.0f, 0.0f});

    EXPECT_EQ(_child.Pivot(), Vector2(0.0f, 0.0f));
    const Vector3 moved = _childObject.Transform().LocalPosition() - before;
    EXPECT_FLOAT_EQ(moved.x, -50.0f);
    EXPECT_FLOAT_EQ(moved.y, -25.0f);
    ExpectSameCorners(corners, _child.WorldCorners());
    EXPECT_EQ(_child.SizeDelta(), Vector2(100.0f, 50.0f));
}

TEST_F(RectTransformExtension, SetPivotKeepsScaledRotatedAndStretchedRectanglesInPlace)
{
    struct Case
    {
        const char* name;
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector3 scale;
        float rotationDegrees;
        float parentRotationDegrees;
        Vector2 fromPivot;
        Vector2 toPivot;
    };
    const Case cases[] = {
        {"scaled", {0.5f, 0.5f}, {0.5f, 0.5f}, {2.0f, 0.5f, 1.0f}, 0.0f, 0.0f, {0.5f, 0.5f}, {1.0f, 0.0f}},
        {"rotated", {0.5f, 0.5f}, {0.5f, 0.5f}, {1.0f, 1.0f, 1.0f}, 30.0f, 0.0f, {0.5f, 0.5f}, {0.0f, 1.0f}},
        {"scaled and rotated",
         {0.2f, 0.7f},
         {0.2f, 0.7f},
         {1.5f, 3.0f, 1.0f},
         -120.0f,
         0.0f,
         {0.25f, 0.0f},
         {0.9f, 0.6f}},
        {"stretched", {0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, 0.0f, {0.5f, 0.5f}, {0.0f, 1.0f}},
        {"stretched and scaled",
         {0.0f, 0.5f},
         {1.0f, 0.5f},
         {2.0f, 2.0f, 1.0f},
         0.0f,
         0.0f,
         {0.5f, 0.5f},
         {1.0f, 0.2f}},
        {"under a rotated parent",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1.0f, 1.0f, 1.0f},
         20.0f,
         45.0f,
         {0.5f, 0.5f},
         {0.0f, 0.0f}},
        {"stretched, scaled and rotated",
         {0.1f, 0.2f},
         {0.8f, 0.9f},
         {1.5f, 0.5f, 1.0f},
         75.0f,
         0.0f,
         {0.5f, 0.5f},
         {0.0f, 1.0f}},
        {"unchanged pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1.0f, 1.0f, 1.0f},
         10.0f,
         0.0f,
         {0.3f, 0.3f},
         {0.3f, 0.3f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        _parent.SetLocalEulerAngles({0.0f, 0.0f, c.parentRotationDegrees});
        _child.SetAnchors(c.anchorMin, c.anchorMax);
        _child.SetPivot(c.fromPivot);
        _child.SetAnchoredPosition({12.0f, -7.0f});
        _child.SetLocalScale(c.scale);
        _child.SetLocalEulerAngles({0.0f, 0.0f, c.rotationDegrees});
        const std::array<Vector3, 4> corners = _child.WorldCorners();

        game::RectTransformExtension::SetPivot(_child, c.toPivot);

        EXPECT_EQ(_child.Pivot(), c.toPivot);
        ExpectSameCorners(corners, _child.WorldCorners());
    }
}

TEST_F(RectTransformExtension, AnchorPresetsSetBothAnchorsAndNothingElse)
{
    using Preset = void (*)(RectTransform&);
    struct Case
    {
        const char* name;
        Preset preset;
        Vector2 anchorMin;
        Vector2 anchorMax;
    };
    const Case cases[] = {
        {"TopLeft", game::RectTransformExtension::SetTopLeftAnchor, {0.0f, 1.0f}, {0.0f, 1.0f}},
        {"TopCenter", game::RectTransformExtension::SetTopCenterAnchor, {0.5f, 1.0f}, {0.5f, 1.0f}},
        {"TopRight", game::RectTransformExtension::SetTopRightAnchor, {1.0f, 1.0f}, {1.0f, 1.0f}},
        {"TopStretch", game::RectTransformExtension::SetTopStretchAnchor, {0.0f, 1.0f}, {1.0f, 1.0f}},
        {"MiddleLeft", game::RectTransformExtension::SetMiddleLeftAnchor, {0.0f, 0.5f}, {0.0f, 0.5f}},
        {"MiddleCenter", game::RectTransformExtension::SetMiddleCenterAnchor, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"MiddleRight", game::RectTransformExtension::SetMiddleRightAnchor, {1.0f, 0.5f}, {1.0f, 0.5f}},
        {"MiddleStretch", game::RectTransformExtension::SetMiddleStretchAnchor, {0.0f, 0.5f}, {1.0f, 0.5f}},
        {"BottomLeft", game::RectTransformExtension::SetBottomLeftAnchor, {0.0f, 0.0f}, {0.0f, 0.0f}},
        {"BottomCenter", game::RectTransformExtension::SetBottomCenterAnchor, {0.5f, 0.0f}, {0.5f, 0.0f}},
        {"BottomRight", game::RectTransformExtension::SetBottomRightAnchor, {1.0f, 0.0f}, {1.0f, 0.0f}},
        {"BottomStretch", game::RectTransformExtension::SetBottomStretchAnchor, {0.0f, 0.0f}, {1.0f, 0.0f}},
        {"StretchLeft", game::RectTransformExtension::SetStretchLeftAnchor, {0.0f, 0.0f}, {0.0f, 1.0f}},
        {"StretchCenter", game::RectTransformExtension::SetStretchCenterAnchor, {0.5f, 0.0f}, {0.5f, 1.0f}},
        {"StretchRight", game::RectTransformExtension::SetStretchRightAnchor, {1.0f, 0.0f}, {1.0f, 1.0f}},
        {"StretchStretch", game::RectTransformExtension::SetStretchStretchAnchor, {0.0f, 0.0f}, {1.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An odd starting state, so a preset that touches anything else shows.
        _child.SetAnchors({0.3f, 0.6f}, {0.4f, 0.9f});
        _child.SetPivot({0.2f, 0.8f});
        _child.SetAnchoredPosition({15.0f, -5.0f});
        _child.SetSizeDelta({70.0f, 30.0f});

        c.preset(_child);

        EXPECT_EQ(_child.AnchorMin(), c.anchorMin);
        EXPECT_EQ(_child.AnchorMax(), c.anchorMax);
        EXPECT_EQ(_child.Pivot(), Vector2(0.2f, 0.8f));
        EXPECT_NEAR(_child.AnchoredPosition().x, 15.0f, 1e-4f);
        EXPECT_NEAR(_child.AnchoredPosition().y, -5.0f, 1e-4f);
        EXPECT_EQ(_child.SizeDelta(), Vector2(70.0f, 30.0f));
    }
}

TEST_F(RectTransformExtension, TapInsideCountsTheLeftRightAndTopEdgesButNotTheBottom)
{
    // The 100 x 50 child centred at (300, 200): at scale 1 it spans x 250..350 and y 175..225.
    _childObject.Transform().SetPosition({300.0f, 200.0f, 0.0f});
    struct Case
    {
        float scale;
        Vector2 tap;
        bool inside;
    };
    const Case cases[] = {
        {1.0f, {300.0f, 200.0f}, true},
        {1.0f, {250.0f, 200.0f}, true},
        {1.0f, {350.0f, 200.0f}, true},
        {1.0f, {249.9f, 200.0f}, false},
        {1.0f, {350.1f, 200.0f}, false},
        {1.0f, {300.0f, 225.0f}, true},
        {1.0f, {300.0f, 225.1f}, false},
        {1.0f, {300.0f, 175.0f}, false},
        {1.0f, {300.0f, 175.1f}, true},
        {1.0f, {250.0f, 225.0f}, true},
        {1.0f, {350.0f, 175.0f}, false},
        // Twice the scale doubles the rectangle about its centre: x 200..400, y 150..250.
        {2.0f, {200.0f, 200.0f}, true},
        {2.0f, {399.0f, 249.0f}, true},
        {2.0f, {300.0f, 150.0f}, false},
        {2.0f, {401.0f, 200.0f}, false},
        {0.5f, {330.0f, 200.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.scale << " tap (" << c.tap.x << ", " << c.tap.y << ")");
        EXPECT_EQ(game::RectTransformExtension::IsTapInside(_child, c.scale, c.tap), c.inside);
    }
}
