#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace platform
{

class Rigidbody2D;

// What a collider's shape is in its body's frame, in world units (offset and size already
// scaled by the transform's world scale).
struct ColliderShape
{
    bool circle = false;
    Vector2 center;
    Vector2 halfExtents; // boxes
    float radius = 0.0f; // circles
    bool operator==(const ColliderShape&) const = default;
};

// The base of the 2D colliders: a shape on the object, solid or a trigger, that takes part in
// Physics2D while it is enabled on an active object. Disabling it, deactivating or destroying
// its object ends its contacts at once, with an exit for each trigger contact.
class Collider2D : public Component
{
public:
    ~Collider2D() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) { _isTrigger = trigger; }
    // In the object's local units; scaled with the transform.
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }

    // The Rigidbody2D on this object or the nearest one above it; nullptr means a static collider.
    // Cached until a body is made or freed or the hierarchy changes (reparenting).
    Rigidbody2D* AttachedRigidbody() const;
    bool CompareTag(const std::string& tag) const;

    // The world-space box around the shape, from the current transform.
    Rect Bounds() const;
    bool OverlapPoint(Vector2 worldPoint) const;

    // The shape as it is now, from the transform's world scale.
    virtual ColliderShape Shape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;

    bool _isTrigger = false;
    Vector2 _offset;

    // Kept by Physics2D while the collider takes part.
    b2Body* _body = nullptr;
    b2Fixture* _fixture = nullptr;
    ColliderShape _builtShape;
    bool _builtTrigger = false;
    int _builtBodyType = -1;
    std::uint64_t _id = 0;

    mutable Rigidbody2D* _attachedBody = nullptr;
    mutable unsigned _attachedHierarchyVersion = 0;
    mutable unsigned _attachedBodiesVersion = 0;
    mutable bool _attachedKnown = false;
};

// A contact between two solid colliders, as seen from one of them.
struct Collision2D
{
    Collider2D* collider = nullptr;      // the other one
    Collider2D* otherCollider = nullptr; // the one receiving the callback
    GameObject* gameObject = nullptr;    // the other one's object
    Rigidbody2D* rigidbody = nullptr;    // the other one's body, if any
    Vector2 relativeVelocity;            // the other's velocity minus this one's
    Vector2 normal;                      // from this collider towards the other
    std::vector<Vector2> contactPoints;
};

} // namespace platform
