#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <array>

namespace platform
{

class Canvas;

// The rectangle of a UI object: anchors (fractions of the parent's rectangle), pivot (fraction of
// its own), anchored position (pivot relative to the anchor point, canvas units) and size delta
// (size beyond the distance between the anchors). It places the object's Transform from these,
// so world positions work for UI objects; under a screen-space canvas world units are pixels.
// A local position set on the Transform directly (a tween of local y) moves the anchored
// position by the same amount. Changes that a layout pass reads ask their canvas for one; a
// position set on the Transform directly is not one of them, so the layout group above it puts
// the object back only at its next pass.
class RectTransform final : public Component
{
public:
    enum class Axis
    {
        Horizontal = 0,
        Vertical = 1,
    };

    // The RectTransform of the object, added when it has none.
    static RectTransform& Of(GameObject& object);

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Also sets the local z.
    void SetAnchoredPosition3D(Vector3 position);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta);
    // Sets the size along one axis, whatever the anchors, by changing the size delta.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Vector3 LocalScale() const;
    void SetLocalScale(Vector3 scale);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);

    // Size in this object's local units (canvas units under an unscaled hierarchy).
    Vector2 Size() const;
    // The rectangle in local units, relative to the pivot.
    Rect LocalRect() const;
    // Corners in world units (pixels under a screen-space canvas): bottom left, top left,
    // top right, bottom right.
    std::array<Vector3, 4> WorldCorners() const;
    // The same corners in the local units of space (usually a rectangle above this one).
    std::array<Vector3, 4> CornersIn(const RectTransform& space) const;
    // Bounds of the world corners: the rectangle in screen pixels, origin bottom left.
    Rect ScreenRect() const;
    // Bounds of the rectangle in units of the root canvas, origin at its bottom left.
    Rect CanvasRect() const;
    bool ContainsScreenPoint(Vector2 pixel) const;
    Vector2 ScreenToLocalPoint(Vector2 pixel) const;

    RectTransform* ParentRect() const;
    // The root canvas above (or on) this object, if any.
    Canvas* RootCanvas() const;

    // Brings the Transform's local position in line with the anchors after the parent's size or
    // this rectangle changed; RefreshTree does it for every RectTransform below too.
    void Refresh() const;
    void RefreshTree() const;

protected:
    // A rectangle added to an object already in a canvas asks for a pass; showing, hiding and
    // reparenting move the hierarchy version, which the canvas watches itself.
    void Awake() override;

private:
    Vector2 AnchorReference() const;
    // Refreshes the chain from the root canvas down to this object before a world query.
    void RefreshChain() const;
    void RefreshChildren() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    // The anchor point in the parent's local space that the Transform's local position was last
    // placed against: anchored position = local position - this.
    mutable Vector2 _placedAnchor{};
};

} // namespace platform
