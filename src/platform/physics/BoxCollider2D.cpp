#include "platform/physics/BoxCollider2D.h"

#include "platform/core/Transform.h"

#include <cmath>

namespace platform
{

ColliderShape BoxCollider2D::Shape() const
{
    const Vector3 scale = Transform().LossyScale();
    ColliderShape shape;
    shape.center = {Offset().x * scale.x, Offset().y * scale.y};
    shape.halfExtents = {std::fabs(_size.x * scale.x) * 0.5f, std::fabs(_size.y * scale.y) * 0.5f};
    return shape;
}

} // namespace platform
