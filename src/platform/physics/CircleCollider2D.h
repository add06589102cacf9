#pragma once

#include "platform/physics/Collider2D.h"

namespace platform
{

// A circle; its radius follows the larger of the object's x and y world scales.
class CircleCollider2D : public Collider2D
{
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
};

} // namespace platform
