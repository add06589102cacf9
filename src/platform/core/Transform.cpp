#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace platform
{

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == _parent)
        return;
    if (parent && (parent == this || parent->IsChildOf(*this)))
        return; // would make a cycle
    const Vector3 worldPosition = Position();
    const Vector3 worldEuler = EulerAngles();
    const Vector3 worldScale = LossyScale();

    _object->BeforeReparent();
    DetachFromParent();
    _parent = parent;
    if (_parent)
        _parent->_children.push_back(this);
    _object->AfterReparent();

    if (worldPositionStays)
    {
        const Vector3 parentScale = _parent ? _parent->LossyScale() : Vector3::One();
        const float parentRotation = _parent ? _parent->EulerAngles().z : 0.0f;
        _localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
        _localEuler = {worldEuler.x, worldEuler.y, worldEuler.z - parentRotation};
        MarkDirty();
        SetPosition(worldPosition);
    }
    else
    {
        MarkDirty();
    }
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return *t;
}

Transform* Transform::Child(int index) const
{
    if (index < 0 || index >= ChildCount())
        return nullptr;
    return _children[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const
{
    if (_parent)
    {
        const auto& siblings = _parent->_children;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    return _object->RootSiblingIndex();
}

void Transform::SetSiblingIndex(int index)
{
    if (!_parent)
    {
        _object->SetRootSiblingIndex(index);
        return;
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
    _object->SiblingOrderChanged();
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->_parent)
    {
        if (t == &ancestor)
            return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const
{
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : _children)
    {
        if (child->_object->Name() == head)
            return slash == std::string_view::npos ? child : child->Find(path.substr(slash + 1));
    }
    return nullptr;
}

void Transform::SetLocalPosition(Vector3 position)
{
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(Vector3 degrees)
{
    _localEuler = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale)
{
    _localScale = scale;
    MarkDirty();
}

Vector3 Transform::Position() const
{
    const Affine& w = World();
    return {w.tx, w.ty, w.tz};
}

void Transform::SetPosition(Vector3 position)
{
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

Vector3 Transform::EulerAngles() const
{
    return {_localEuler.x, _localEuler.y, World().rotation};
}

void Transform::SetEulerAngles(Vector3 degrees)
{
    const float parentRotation = _parent ? _parent->World().rotation : 0.0f;
    SetLocalEulerAngles({degrees.x, degrees.y, degrees.z - parentRotation});
}

Vector3 Transform::LossyScale() const
{
    Vector3 scale = _localScale;
    for (const Transform* t = _parent; t; t = t->_parent)
        scale = Vector3::Scale(scale, t->_localScale);
    return scale;
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const
{
    return World().Apply(localPoint);
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const
{
    const Affine& w = World();
    const float det = w.a * w.d - w.b * w.c;
    const float x = worldPoint.x - w.tx;
    const float y = worldPoint.y - w.ty;
    if (det == 0.0f)
        return {0.0f, 0.0f, w.sz != 0.0f ? (worldPoint.z - w.tz) / w.sz : 0.0f};
    return {(w.d * x - w.c * y) / det, (-w.b * x + w.a * y) / det,
            w.sz != 0.0f ? (worldPoint.z - w.tz) / w.sz : 0.0f};
}

Vector3 Transform::TransformPointTo(const Transform& space, Vector3 localPoint) const
{
    Vector3 point = localPoint;
    for (const Transform* t = this; t != nullptr; t = t->_parent)
    {
        if (t == &space)
            return point;
        point = t->Local().Apply(point);
    }
    return space.InverseTransformPoint(point);
}

Vector3 Transform::TransformVector(Vector3 localVector) const
{
    const Affine& w = World();
    return {w.a * localVector.x + w.c * localVector.y, w.b * localVector.x + w.d * localVector.y,
            localVector.z * w.sz};
}

unsigned Transform::Version() const
{
    unsigned sum = 0;
    for (const Transform* t = this; t; t = t->_parent)
        sum += t->_version;
    return sum;
}

Transform::Affine Transform::Local() const
{
    const float radians = _localEuler.z * Mathf::Deg2Rad;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    Affine m;
    m.a = cosine * _localScale.x;
    m.b = sine * _localScale.x;
    m.c = -sine * _localScale.y;
    m.d = cosine * _localScale.y;
    m.tx = _localPosition.x;
    m.ty = _localPosition.y;
    m.sz = _localScale.z;
    m.tz = _localPosition.z;
    m.rotation = _localEuler.z;
    return m;
}

const Transform::Affine& Transform::World() const
{
    if (!_worldDirty)
        return _world;
    const Affine local = Local();
    if (!_parent)
    {
        _world = local;
    }
    else
    {
        const Affine& p = _parent->World();
        _world.a = p.a * local.a + p.c * local.b;
        _world.b = p.b * local.a + p.d * local.b;
        _world.c = p.a * local.c + p.c * local.d;
        _world.d = p.b * local.c + p.d * local.d;
        _world.tx = p.a * local.tx + p.c * local.ty + p.tx;
        _world.ty = p.b * local.tx + p.d * local.ty + p.ty;
        _world.sz = p.sz * local.sz;
        _world.tz = p.sz * local.tz + p.tz;
        _world.rotation = p.rotation + local.rotation;
    }
    _worldDirty = false;
    return _world;
}

void Transform::MarkDirty()
{
    ++_version;
    // A clean child always has a clean parent, so a dirty transform has only dirty children.
    if (_worldDirty)
        return;
    _worldDirty = true;
    for (Transform* child : _children)
        child->MarkDirty();
}

void Transform::DetachFromParent()
{
    if (!_parent)
        return;
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    _parent = nullptr;
}

} // namespace platform
