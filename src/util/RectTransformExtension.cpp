#include "util/RectTransformExtension.h"

#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace game
{

using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

bool RectTransformExtension::IsTapInside(const RectTransform& rectTransform, float canvasScaleFactor,
                                         Vector2 tap)
{
    const Vector3 centre = rectTransform.Transform().Position();
    const Vector2 size = rectTransform.Size();
    const float halfWidth = size.x * canvasScaleFactor * 0.5f;
    const float halfHeight = size.y * canvasScaleFactor * 0.5f;
    return tap.x >= centre.x - halfWidth && tap.x <= centre.x + halfWidth && tap.y > centre.y - halfHeight &&
           tap.y <= centre.y + halfHeight;
}

void RectTransformExtension::SetPivot(RectTransform& rectTransform, Vector2 pivot)
{
    // Moving the pivot by -d (d = old - new, in fractions of the rectangle) with the anchored
    // position kept does two things: the rectangle slides by d * size about its local position,
    // through its own scale and rotation; and the anchor reference point, which follows the pivot
    // between the anchors, moves the local position by -d * stretch (the part of the size that
    // comes from the anchors) in the parent's space. The local position is shifted back by the
    // sum. For anchors that meet (no stretch) this is d * size delta, scaled and rotated.
    // The rotation is the local one: the local position lives in the parent's space, so a
    // rotated parent must not count.
    const Vector2 delta = rectTransform.Pivot() - pivot;
    const Vector2 size = rectTransform.Size();
    const Vector2 stretch = size - rectTransform.SizeDelta();
    const Vector3 scale = rectTransform.LocalScale();
    const Vector2 offset{delta.x * size.x * scale.x, delta.y * size.y * scale.y};

    const float theta = rectTransform.LocalEulerAngles().z * platform::Mathf::Pi / 180.0f;
    const float cosTheta = std::cos(theta);
    const float sinTheta = std::sin(theta);
    const Vector3 shift{offset.x * cosTheta - offset.y * sinTheta - delta.x * stretch.x,
                        offset.x * sinTheta + offset.y * cosTheta - delta.y * stretch.y, 0.0f};

    rectTransform.SetPivot(pivot);
    platform::Transform& transform = rectTransform.Transform();
    transform.SetLocalPosition(transform.LocalPosition() - shift);
}

void RectTransformExtension::SetTopLeftAnchor(RectTransform& r)
{
    r.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
}
void RectTransformExtension::SetTopCenterAnchor(RectTransform& r)
{
    r.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
}
void RectTransformExtension::SetTopRightAnchor(RectTransform& r)
{
    r.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
}
void RectTransformExtension::SetTopStretchAnchor(RectTransform& r)
{
    r.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
}

void RectTransformExtension::SetMiddleLeftAnchor(RectTransform& r)
{
    r.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
}
void RectTransformExtension::SetMiddleCenterAnchor(RectTransform& r)
{
    r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
}
void RectTransformExtension::SetMiddleRightAnchor(RectTransform& r)
{
    r.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
}
void RectTransformExtension::SetMiddleStretchAnchor(RectTransform& r)
{
    r.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
}

void RectTransformExtension::SetBottomLeftAnchor(RectTransform& r)
{
    r.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
}
void RectTransformExtension::SetBottomCenterAnchor(RectTransform& r)
{
    r.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
}
void RectTransformExtension::SetBottomRightAnchor(RectTransform& r)
{
    r.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
}
void RectTransformExtension::SetBottomStretchAnchor(RectTransform& r)
{
    r.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
}

void RectTransformExtension::SetStretchLeftAnchor(RectTransform& r)
{
    r.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
}
void RectTransformExtension::SetStretchCenterAnchor(RectTransform& r)
{
    r.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
}
void RectTransformExtension::SetStretchRightAnchor(RectTransform& r)
{
    r.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
}
void RectTransformExtension::SetStretchStretchAnchor(RectTransform& r)
{
    r.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
}

} // namespace game
