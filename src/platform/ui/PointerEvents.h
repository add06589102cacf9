#pragma once

#include "platform/core/Math.h"

namespace platform
{

class GameObject;

// What a pointer handler learns about the pointer: positions in screen pixels, origin bottom
// left. The mouse is pointer id -1; touches use their finger ids.
struct PointerEventData
{
    int PointerId = 0;
    Vector2 Position{};
    Vector2 PressPosition{};
    // Movement since the previous event of this pointer.
    Vector2 Delta{};
    // The raycast target that was hit when the pointer went down.
    GameObject* PressedTarget = nullptr;
    bool Dragging = false;
};

// Interfaces a component implements to receive pointer events from the EventSystem. Events go
// to the components of the object that was hit, or of the nearest parent with a handler of that
// kind; every enabled handler of that kind on that object receives it.
class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

} // namespace platform
