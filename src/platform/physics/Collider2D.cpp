#include "platform/physics/Collider2D.h"

#include "platform/core/Engine.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

namespace platform
{

Collider2D::~Collider2D()
{
    // Normally gone in OnDisable; this covers a collider freed while still taking part.
    if (_body && Engine::HasCurrent())
    {
        if (Physics2D* physics = Engine::Current().FindSystem<Physics2D>())
            physics->Remove(*this);
    }
}

void Collider2D::OnEnable()
{
    Object().OwnerEngine().System<Physics2D>().Add(*this);
}

void Collider2D::OnDisable()
{
    if (Physics2D* physics = Object().OwnerEngine().FindSystem<Physics2D>())
        physics->Remove(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const
{
    const unsigned hierarchy = Object().OwnerEngine().HierarchyVersion();
    // A body being destroyed stays in memory until the end of the frame but no longer counts.
    if (_attachedKnown && _attachedHierarchyVersion == hierarchy &&
        _attachedBodiesVersion == Rigidbody2D::BodiesVersion() &&
        !(_attachedBody && _attachedBody->Destroyed()))
        return _attachedBody;
    _attachedBody = nullptr;
    for (const platform::Transform* t = &Transform(); t && !_attachedBody; t = t->Parent())
        _attachedBody = t->Object().GetComponent<Rigidbody2D>();
    _attachedHierarchyVersion = hierarchy;
    _attachedBodiesVersion = Rigidbody2D::BodiesVersion();
    _attachedKnown = true;
    return _attachedBody;
}

bool Collider2D::CompareTag(const std::string& tag) const
{
    return Object().CompareTag(tag);
}

namespace
{
// The shape's corners (or circle's box corners) turned into world space.
Rect WorldBox(const platform::Transform& transform, const ColliderShape& shape)
{
    const Vector3 position = transform.Position();
    const float angle = transform.EulerAngles().z * Mathf::Deg2Rad;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Vector2 center{position.x + c * shape.center.x - s * shape.center.y,
                         position.y + s * shape.center.x + c * shape.center.y};
    if (shape.circle)
        return {center.x - shape.radius, center.y - shape.radius, 2.0f * shape.radius, 2.0f * shape.radius};
    const float hx = std::fabs(c) * shape.halfExtents.x + std::fabs(s) * shape.halfExtents.y;
    const float hy = std::fabs(s) * shape.halfExtents.x + std::fabs(c) * shape.halfExtents.y;
    return {center.x - hx, center.y - hy, 2.0f * hx, 2.0f * hy};
}
} // namespace

Rect Collider2D::Bounds() const
{
    return WorldBox(Transform(), Shape());
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const
{
    const ColliderShape shape = Shape();
    const Vector3 position = Transform().Position();
    const float angle = Transform().EulerAngles().z * Mathf::Deg2Rad;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Into the body's frame, then relative to the shape's centre.
    const float dx = worldPoint.x - position.x;
    const float dy = worldPoint.y - position.y;
    const Vector2 local{c * dx + s * dy - shape.center.x, -s * dx + c * dy - shape.center.y};
    if (shape.circle)
        return local.SqrMagnitude() <= shape.radius * shape.radius;
    return std::fabs(local.x) <= shape.halfExtents.x && std::fabs(local.y) <= shape.halfExtents.y;
}

} // namespace platform
