#pragma once

#include "platform/core/Math.h"

#include <string_view>
#include <vector>

namespace platform
{

class GameObject;

// Position, rotation and scale of one GameObject, relative to its parent. World values are
// derived on demand and cached until something up the chain changes. Rotation is kept as Euler
// angles in degrees; the world composition is 2D (rotation about z, scale in x and y, z added).
class Transform
{
public:
    explicit Transform(GameObject& object) : _object(&object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Object() const { return *_object; }

    Transform* Parent() const { return _parent; }
    // Keeps the world position, rotation and scale when worldPositionStays is true.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* Child(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // A direct child by name, or a path of names separated by "/".
    Transform* Find(std::string_view path) const;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Vector3 LocalEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    // The world scale, ignoring rotation.
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    // A local point in the local space of space, composed from the local placements in between
    // when space is this transform or above it, so that a scale of zero higher up (a pop-in's
    // first frame) loses nothing; through the world otherwise.
    Vector3 TransformPointTo(const Transform& space, Vector3 localPoint) const;
    Vector3 TransformVector(Vector3 localVector) const;

    void Translate(Vector3 delta) { SetPosition(Position() + delta); }

    // Bumped whenever this transform or one above it changes; cheap change detection.
    unsigned Version() const;

private:
    friend class GameObject;
    friend class Engine;

    struct Affine // x' = a*x + c*y + tx ; y' = b*x + d*y + ty ; z' = z*sz + tz
    {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0, rotation = 0;
        Vector3 Apply(Vector3 p) const
        {
            return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z * sz + tz};
        }
    };

    const Affine& World() const;
    Affine Local() const;
    void MarkDirty();
    void DetachFromParent();

    GameObject* _object;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{};
    Vector3 _localEuler{};
    Vector3 _localScale{1.0f, 1.0f, 1.0f};
    mutable Affine _world{};
    mutable bool _worldDirty = true;
    unsigned _version = 0;
};

} // namespace platform
