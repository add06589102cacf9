#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"

#include <exception>

namespace platform
{
namespace
{
template <class Handler> bool HasHandler(const GameObject& object)
{
    for (const auto& c : object.Components())
    {
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled())
            return true;
    }
    return false;
}

// The hit object or its nearest parent with an enabled handler of this kind.
template <class Handler> GameObject* FindHandlerObject(GameObject* from)
{
    for (Transform* t = from ? &from->Transform() : nullptr; t; t = t->Parent())
    {
        if (HasHandler<Handler>(t->Object()))
            return &t->Object();
    }
    return nullptr;
}

// Delivers to every enabled handler of the kind on the object. The list is taken first: a
// handler may add components or deactivate the object.
template <class Handler, class Call> void Send(GameObject* object, const char* what, Call&& call)
{
    if (!object || object->Destroyed())
        return;
    std::vector<Component*> handlers;
    for (const auto& c : object->Components())
    {
        if (dynamic_cast<Handler*>(c.get()))
            handlers.push_back(c.get());
    }
    for (Component* c : handlers)
    {
        if (c->Destroyed() || !c->IsActiveAndEnabled())
            continue;
        try
        {
            call(*dynamic_cast<Handler*>(c));
        }
        catch (const std::exception& e)
        {
            Log::Exception(e.what(), std::string(what) + "() (on " + object->Name() + ")");
        }
        catch (...)
        {
            Log::Exception("unknown exception", std::string(what) + "() (on " + object->Name() + ")");
        }
    }
}
} // namespace

EventSystem& EventSystem::Current()
{
    return Engine::Current().System<EventSystem>();
}

void EventSystem::PointerDown(int pointerId, Vector2 pixel)
{
    _queue.push_back({Kind::Down, pointerId, pixel});
}
void EventSystem::PointerMove(int pointerId, Vector2 pixel)
{
    _queue.push_back({Kind::Move, pointerId, pixel});
}
void EventSystem::PointerUp(int pointerId, Vector2 pixel)
{
    _queue.push_back({Kind::Up, pointerId, pixel});
}

void EventSystem::BeginFrame()
{
    ProcessQueued();
}

void EventSystem::ProcessQueued()
{
    // Handlers may inject more events; those wait for the next pass.
    std::vector<Queued> queue;
    queue.swap(_queue);
    for (const Queued& q : queue)
    {
        switch (q.kind)
        {
        case Kind::Down:
            HandleDown(q.pointerId, q.pixel);
            break;
        case Kind::Move:
            HandleMove(q.pointerId, q.pixel);
            break;
        case Kind::Up:
            HandleUp(q.pointerId, q.pixel);
            break;
        }
    }
}

GameObject* EventSystem::Raycast(Vector2 pixel) const
{
    if (!Engine::HasCurrent())
        return nullptr;
    const std::vector<Canvas*> canvases = Canvas::RootCanvases(Engine::Current());
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas)
    {
        (*canvas)->Refresh();
        const std::vector<Graphic*>& graphics = (*canvas)->Graphics();
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        {
            const Graphic* g = *it;
            if (!g->RaycastTarget() || !g->IsActiveAndEnabled())
                continue;
            GameObject& object = g->Object();
            if (!CanvasGroup::GroupsAllowRaycasts(object) || !RectMask::PixelVisible(object, pixel))
                continue;
            if (g->Raycast(pixel))
                return &object;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    const auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.down && it->second.hit.Get() != nullptr;
}

void EventSystem::HandleDown(int pointerId, Vector2 pixel)
{
    if (_pointers.count(pointerId) && _pointers[pointerId].down)
        HandleUp(pointerId, pixel); // a lost release: finish the old press first

    Pointer& p = _pointers[pointerId];
    p = Pointer{};
    p.down = true;
    p.eligibleForClick = true;
    p.data.PointerId = pointerId;
    p.data.Position = pixel;
    p.data.PressPosition = pixel;

    GameObject* hit = Raycast(pixel);
    p.data.PressedTarget = hit;
    if (hit)
        p.hit = hit->SelfRef();

    GameObject* press = FindHandlerObject<IPointerDownHandler>(hit);
    Send<IPointerDownHandler>(press, "OnPointerDown",
                              [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
    if (!press)
        press = FindHandlerObject<IPointerClickHandler>(hit);
    if (press)
        p.press = press->SelfRef();
    if (GameObject* click = FindHandlerObject<IPointerClickHandler>(hit))
        p.click = click->SelfRef();
    if (GameObject* drag = FindHandlerObject<IDragHandler>(hit))
        p.drag = drag->SelfRef();
}

void EventSystem::HandleMove(int pointerId, Vector2 pixel)
{
    const auto it = _pointers.find(pointerId);
    if (it == _pointers.end() || !it->second.down)
        return; // hover is not tracked
    Pointer& p = it->second;
    p.data.Delta = pixel - p.data.Position;
    p.data.Position = pixel;

    GameObject* drag = p.drag.Get();
    if (!drag)
        return;
    if (!p.data.Dragging)
    {
        if (Vector2::Distance(pixel, p.data.PressPosition) < _dragThresholdPixels)
            return;
        p.data.Dragging = true;
        // A drag takes the pointer: what was pressed is released without a click.
        p.eligibleForClick = false;
        if (GameObject* press = p.press.Get(); press && press != drag)
        {
            Send<IPointerUpHandler>(press, "OnPointerUp",
                                    [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
            p.press = {};
        }
        Send<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
    }
    Send<IDragHandler>(p.drag.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(p.data); });
}

void EventSystem::HandleUp(int pointerId, Vector2 pixel)
{
    const auto it = _pointers.find(pointerId);
    if (it == _pointers.end() || !it->second.down)
        return;
    Pointer p = it->second;
    _pointers.erase(it);
    p.data.Delta = pixel - p.data.Position;
    p.data.Position = pixel;

    Send<IPointerUpHandler>(p.press.Get(), "OnPointerUp",
                            [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    if (p.eligibleForClick && p.click.Get())
    {
        GameObject* releasedOn = FindHandlerObject<IPointerClickHandler>(Raycast(pixel));
        if (releasedOn == p.click.Get())
            Send<IPointerClickHandler>(releasedOn, "OnPointerClick",
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
    }
    if (p.data.Dragging)
        Send<IEndDragHandler>(p.drag.Get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
}

} // namespace platform
