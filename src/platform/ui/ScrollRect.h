#pragma once

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

namespace platform
{

class RectTransform;

// A view that moves its content (a child of the viewport) by dragging, and keeps it moving
// after release with a velocity that decays by DecelerationRate per second. Clamped content
// stops at its ends; elastic content may be pulled past them and springs back. Other components
// on the same object receive the same begin/drag/end drag events (a pager listens there).
// Runs on real time: it keeps scrolling while the game is paused.
class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler
{
public:
    enum class MovementType
    {
        Unrestricted = 0,
        Elastic = 1,
        Clamped = 2,
    };

    RectTransform* Content() const { return _content; }
    void SetContent(RectTransform* content) { _content = content; }
    // The visible area; the object's own rectangle when not set.
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }
    MovementType Movement() const { return _movement; }
    void SetMovement(MovementType movement) { _movement = movement; }
    // Seconds an elastic view takes to spring back (about).
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds > 0.0f ? seconds : 0.01f; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    // Fraction of the velocity left after one second of gliding, 0..1.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = Mathf::Clamp01(rate); }

    // Content units per second.
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    bool Dragging() const { return _dragging; }

    // 0 at the left or bottom end, 1 at the right or top end; 0 on an axis that cannot scroll.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void StopMovement() { _velocity = Vector2::Zero(); }

    // Heard whenever the content moves, with the new normalised position.
    UIEvent<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

protected:
    void LateUpdate() override;

private:
    struct Bounds
    {
        Rect content; // in the viewport's local space
        Rect view;
    };
    Bounds ComputeBounds() const;
    // How far the content must move to be back inside its limits (0 on a free axis).
    Vector2 Offset(Vector2 delta) const;
    void SetContentPosition(Vector2 anchored);
    Vector2 PointerInViewport(Vector2 pixel) const;

    UIEvent<Vector2> _onValueChanged;
    RectTransform* _content = nullptr;
    RectTransform* _viewport = nullptr;
    Vector2 _velocity{};
    Vector2 _pointerStart{};
    Vector2 _contentStart{};
    Vector2 _previousPosition{};
    bool _hasPrevious = false;
    MovementType _movement = MovementType::Clamped;
    float _elasticity = 0.1f;
    float _decelerationRate = 0.135f;
    bool _horizontal = true;
    bool _vertical = true;
    bool _inertia = true;
    bool _dragging = false;
};

} // namespace platform
