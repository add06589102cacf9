#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace platform
{

RectTransform& RectTransform::Of(GameObject& object)
{
    if (RectTransform* existing = object.GetComponent<RectTransform>())
        return *existing;
    return object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(Vector2 anchor)
{
    SetAnchors(anchor, _anchorMax);
}
void RectTransform::SetAnchorMax(Vector2 anchor)
{
    SetAnchors(_anchorMin, anchor);
}

void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax)
{
    if (anchorMin == _anchorMin && anchorMax == _anchorMax)
        return;
    Refresh();
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    RefreshTree();
    LayoutRebuilder::MarkForRebuild(Object());
}

void RectTransform::SetPivot(Vector2 pivot)
{
    if (pivot == _pivot)
        return;
    Refresh();
    _pivot = pivot;
    RefreshTree();
    LayoutRebuilder::MarkForRebuild(Object());
}

Vector2 RectTransform::AnchoredPosition() const
{
    Refresh();
    return Transform().LocalPosition().XY() - _placedAnchor;
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    SetAnchoredPosition3D({position.x, position.y, Transform().LocalPosition().z});
}

void RectTransform::SetAnchoredPosition3D(Vector3 position)
{
    Refresh();
    const Vector3 local{_placedAnchor.x + position.x, _placedAnchor.y + position.y, position.z};
    if (local == Transform().LocalPosition())
        return;
    Transform().SetLocalPosition(local);
    // Only a layout group places its children; anywhere else a position is no input of a pass.
    if (const platform::Transform* parent = Transform().Parent();
        parent && parent->Object().GetComponent<VerticalLayoutGroup>())
        LayoutRebuilder::MarkForRebuild(Object());
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta)
{
    if (sizeDelta == _sizeDelta)
        return;
    _sizeDelta = sizeDelta;
    RefreshTree();
    LayoutRebuilder::MarkForRebuild(Object());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->Size() : Vector2{};
    Vector2 delta = _sizeDelta;
    if (axis == Axis::Horizontal)
        delta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    else
        delta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    SetSizeDelta(delta);
}

void RectTransform::Awake()
{
    LayoutRebuilder::MarkForRebuild(Object());
}

Vector3 RectTransform::LocalScale() const
{
    return Transform().LocalScale();
}
void RectTransform::SetLocalScale(Vector3 scale)
{
    Transform().SetLocalScale(scale);
}
Vector3 RectTransform::LocalEulerAngles() const
{
    return Transform().LocalEulerAngles();
}
void RectTransform::SetLocalEulerAngles(Vector3 degrees)
{
    Transform().SetLocalEulerAngles(degrees);
}

Vector2 RectTransform::Size() const
{
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->Size() : Vector2{};
    return {parentSize.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
            parentSize.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

Rect RectTransform::LocalRect() const
{
    const Vector2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const
{
    RefreshChain();
    const Rect r = LocalRect();
    const platform::Transform& t = Transform();
    return {t.TransformPoint({r.x, r.y, 0.0f}), t.TransformPoint({r.x, r.YMax(), 0.0f}),
            t.TransformPoint({r.XMax(), r.YMax(), 0.0f}), t.TransformPoint({r.XMax(), r.y, 0.0f})};
}

std::array<Vector3, 4> RectTransform::CornersIn(const RectTransform& space) const
{
    RefreshChain();
    space.RefreshChain();
    const Rect r = LocalRect();
    const platform::Transform& t = Transform();
    const platform::Transform& to = space.Transform();
    return {t.TransformPointTo(to, {r.x, r.y, 0.0f}), t.TransformPointTo(to, {r.x, r.YMax(), 0.0f}),
            t.TransformPointTo(to, {r.XMax(), r.YMax(), 0.0f}),
            t.TransformPointTo(to, {r.XMax(), r.y, 0.0f})};
}

namespace
{
Rect Bounds(const std::array<Vector3, 4>& corners)
{
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& c : corners)
    {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}
} // namespace

Rect RectTransform::ScreenRect() const
{
    return Bounds(WorldCorners());
}

Rect RectTransform::CanvasRect() const
{
    std::array<Vector3, 4> corners = WorldCorners();
    const Canvas* canvas = RootCanvas();
    if (!canvas)
        return Bounds(corners);
    const RectTransform& root = canvas->RectTransform();
    const Rect rootRect = root.LocalRect();
    for (Vector3& c : corners)
    {
        const Vector3 local = root.Transform().InverseTransformPoint(c);
        c = {local.x - rootRect.x, local.y - rootRect.y, 0.0f};
    }
    return Bounds(corners);
}

bool RectTransform::ContainsScreenPoint(Vector2 pixel) const
{
    // A rectangle scaled to nothing on an axis covers no pixel; without this check the inverse
    // mapping of its collapsed transform would put every pixel at its pivot, inside it.
    const std::array<Vector3, 4> corners = WorldCorners();
    const Vector3 up = corners[1] - corners[0];
    const Vector3 right = corners[3] - corners[0];
    if (up.x * right.y - up.y * right.x == 0.0f)
        return false;
    return LocalRect().Contains(ScreenToLocalPoint(pixel));
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 pixel) const
{
    RefreshChain();
    return Transform().InverseTransformPoint({pixel.x, pixel.y, 0.0f}).XY();
}

RectTransform* RectTransform::ParentRect() const
{
    const platform::Transform* parent = Transform().Parent();
    return parent ? parent->Object().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const
{
    return Canvas::RootOf(Object());
}

Vector2 RectTransform::AnchorReference() const
{
    const RectTransform* parent = ParentRect();
    if (!parent)
        return {};
    const Rect p = parent->LocalRect();
    const float ax = _anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x;
    const float ay = _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y;
    return {p.x + p.width * ax, p.y + p.height * ay};
}

void RectTransform::Refresh() const
{
    const Vector2 anchor = AnchorReference();
    if (anchor == _placedAnchor)
        return;
    const Vector3 local = Transform().LocalPosition();
    const Vector2 anchored = local.XY() - _placedAnchor;
    _placedAnchor = anchor;
    Transform().SetLocalPosition({anchor.x + anchored.x, anchor.y + anchored.y, local.z});
}

void RectTransform::RefreshChildren() const
{
    for (const platform::Transform* child : Transform().Children())
    {
        if (const RectTransform* rect = child->Object().GetComponent<RectTransform>())
            rect->RefreshTree();
    }
}

void RectTransform::RefreshTree() const
{
    Refresh();
    RefreshChildren();
}

void RectTransform::RefreshChain() const
{
    // Root first: a parent's placement moves every child's world position.
    const RectTransform* chain[64];
    int count = 0;
    for (const RectTransform* r = this; r && count < 64; r = r->ParentRect())
        chain[count++] = r;
    if (Canvas* canvas = RootCanvas())
        canvas->Refresh();
    for (int i = count - 1; i >= 0; --i)
        chain[i]->Refresh();
}

} // namespace platform
