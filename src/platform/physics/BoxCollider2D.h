#pragma once

#include "platform/physics/Collider2D.h"

namespace platform
{

// An axis-aligned box in the object's frame (it turns with the object).
class BoxCollider2D : public Collider2D
{
public:
    // Full width and height in local units; negative values are taken as their size.
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }

    ColliderShape Shape() const override;

private:
    Vector2 _size{1.0f, 1.0f};
};

} // namespace platform
