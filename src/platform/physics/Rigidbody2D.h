#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform
{

// Marks an object's colliders as a body that moves. Dynamic bodies (the default) are moved by the
// simulation (gravity, collisions) and write their pose back to the transform each step;
// kinematic bodies move only by their transforms. Both meet every other collider, static or
// moving; a collider without a body is static.
class Rigidbody2D : public Component
{
public:
    Rigidbody2D() { ++_bodiesVersion; }
    ~Rigidbody2D() override { ++_bodiesVersion; }
    Rigidbody2D(const Rigidbody2D&) = delete;
    Rigidbody2D& operator=(const Rigidbody2D&) = delete;

    // Bumped whenever a body is made or freed, so colliders know their cached body may be stale.
    static unsigned BodiesVersion() { return _bodiesVersion; }

    enum class BodyType
    {
        Dynamic = 0,
        Kinematic = 1,
        Static = 2,
    };

    BodyType Type() const { return _bodyType; }
    void SetType(BodyType type) { _bodyType = type; }
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale) { _gravityScale = scale; }
    // World units a second; read back from the simulation after each step for dynamic bodies.
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity)
    {
        _velocity = velocity;
        _velocitySet = true;
    }

private:
    friend class Physics2D;

    static inline unsigned _bodiesVersion = 0;

    BodyType _bodyType = BodyType::Dynamic;
    float _gravityScale = 1.0f;
    Vector2 _velocity;
    bool _velocitySet = false;
};

} // namespace platform
