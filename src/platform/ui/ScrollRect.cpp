#include "platform/ui/ScrollRect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform
{
namespace
{
// How far content pulled past its end shows: less and less as the pull grows.
float RubberBand(float overStretch, float viewSize)
{
    if (viewSize <= 0.0f)
        return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards target that arrives in about smoothSeconds.
float SmoothDamp(float current, float target, float& velocity, float smoothSeconds, float dt)
{
    const float omega = 2.0f / smoothSeconds;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

Rect BoundsIn(const RectTransform& space, const RectTransform& rect)
{
    const auto corners = rect.CornersIn(space);
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const Vector2 p = corners[i].XY();
        if (i == 0)
        {
            minX = maxX = p.x;
            minY = maxY = p.y;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

float AxisOffset(float contentMin, float contentSize, float viewMin, float viewSize)
{
    // Content smaller than the view keeps its top/left edge at the view's.
    const float contentMax = contentMin + contentSize;
    const float viewMax = viewMin + viewSize;
    if (contentSize <= viewSize)
        return 0.0f; // handled by the caller per axis
    if (contentMin > viewMin)
        return viewMin - contentMin;
    if (contentMax < viewMax)
        return viewMax - contentMax;
    return 0.0f;
}
} // namespace

RectTransform& ScrollRect::Viewport() const
{
    return _viewport ? *_viewport : RectTransform::Of(Object());
}

ScrollRect::Bounds ScrollRect::ComputeBounds() const
{
    const RectTransform& view = Viewport();
    return {BoundsIn(view, *_content), view.LocalRect()};
}

Vector2 ScrollRect::Offset(Vector2 delta) const
{
    if (!_content || _movement == MovementType::Unrestricted)
        return {};
    Bounds b = ComputeBounds();
    b.content.x += delta.x;
    b.content.y += delta.y;
    Vector2 offset{};
    if (_horizontal)
    {
        if (b.content.width <= b.view.width)
            offset.x = b.view.x - b.content.x; // left edges together
        else
            offset.x = AxisOffset(b.content.x, b.content.width, b.view.x, b.view.width);
    }
    if (_vertical)
    {
        if (b.content.height <= b.view.height)
            offset.y = b.view.YMax() - b.content.YMax(); // top edges together
        else
            offset.y = AxisOffset(b.content.y, b.content.height, b.view.y, b.view.height);
    }
    return offset;
}

Vector2 ScrollRect::NormalizedPosition() const
{
    if (!_content)
        return {};
    const Bounds b = ComputeBounds();
    Vector2 n{};
    if (b.content.width > b.view.width)
        n.x = (b.view.x - b.content.x) / (b.content.width - b.view.width);
    if (b.content.height > b.view.height)
        n.y = (b.view.y - b.content.y) / (b.content.height - b.view.height);
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    if (!_content)
        return;
    const Bounds b = ComputeBounds();
    Vector2 anchored = _content->AnchoredPosition();
    if (b.content.width > b.view.width)
        anchored.x += (b.view.x - position.x * (b.content.width - b.view.width)) - b.content.x;
    if (b.content.height > b.view.height)
        anchored.y += (b.view.y - position.y * (b.content.height - b.view.height)) - b.content.y;
    SetContentPosition(anchored);
    _velocity = Vector2::Zero();
}

Vector2 ScrollRect::PointerInViewport(Vector2 pixel) const
{
    return Viewport().ScreenToLocalPoint(pixel);
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData)
{
    if (!_content || !IsActiveAndEnabled())
        return;
    _dragging = true;
    _velocity = Vector2::Zero();
    _pointerStart = PointerInViewport(eventData.Position);
    _contentStart = _content->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& eventData)
{
    if (!_dragging || !_content)
        return;
    const Vector2 pointerDelta = PointerInViewport(eventData.Position) - _pointerStart;
    Vector2 position = _contentStart + pointerDelta;
    if (!_horizontal)
        position.x = _content->AnchoredPosition().x;
    if (!_vertical)
        position.y = _content->AnchoredPosition().y;

    const Vector2 offset = Offset(position - _content->AnchoredPosition());
    position += offset;
    if (_movement == MovementType::Elastic)
    {
        const Rect view = Viewport().LocalRect();
        if (offset.x != 0.0f)
            position.x -= RubberBand(offset.x, view.width);
        if (offset.y != 0.0f)
            position.y -= RubberBand(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*eventData*/)
{
    _dragging = false;
}

void ScrollRect::LateUpdate()
{
    if (!_content)
        return;
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 before = _content->AnchoredPosition();
    if (!_dragging && dt > 0.0f)
    {
        const Vector2 offset = Offset(Vector2::Zero());
        Vector2 position = before;
        for (int axis = 0; axis < 2; ++axis)
        {
            float& v = axis == 0 ? _velocity.x : _velocity.y;
            float& p = axis == 0 ? position.x : position.y;
            const float off = axis == 0 ? offset.x : offset.y;
            if (_movement == MovementType::Elastic && off != 0.0f)
            {
                p = SmoothDamp(p, p + off, v, _elasticity, dt);
                if (std::fabs(v) < 1.0f && std::fabs(off) < 0.5f)
                    p += off, v = 0.0f;
            }
            else if (_inertia)
            {
                v *= std::pow(_decelerationRate, dt);
                if (std::fabs(v) < 1.0f)
                    v = 0.0f;
                p += v * dt;
            }
            else
            {
                v = 0.0f;
            }
        }
        if (_movement == MovementType::Clamped)
        {
            const Vector2 back = Offset(position - before);
            position += back;
            if (back.x != 0.0f)
                _velocity.x = 0.0f;
            if (back.y != 0.0f)
                _velocity.y = 0.0f;
        }
        if (!(position == before))
            SetContentPosition(position);
    }
    if (_dragging && _inertia && dt > 0.0f)
    {
        // Smoothed, so one uneven frame does not throw the content.
        const Vector2 fresh = (before - _previousPosition) / dt;
        const Vector2 target = _hasPrevious ? fresh : Vector2::Zero();
        _velocity = Vector2::Lerp(_velocity, target, std::min(1.0f, dt * 10.0f));
    }
    _previousPosition = _content->AnchoredPosition();
    _hasPrevious = true;
}

void ScrollRect::SetContentPosition(Vector2 anchored)
{
    if (anchored == _content->AnchoredPosition())
        return;
    _content->SetAnchoredPosition(anchored);
    _onValueChanged.Invoke(NormalizedPosition());
}

} // namespace platform
