#include "platform/physics/CircleCollider2D.h"

#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace platform
{

ColliderShape CircleCollider2D::Shape() const
{
    const Vector3 scale = Transform().LossyScale();
    ColliderShape shape;
    shape.circle = true;
    shape.center = {Offset().x * scale.x, Offset().y * scale.y};
    shape.radius = std::fabs(_radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return shape;
}

} // namespace platform
