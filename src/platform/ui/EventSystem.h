#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

#include <map>
#include <vector>

namespace platform
{

class Engine;
class GameObject;

// Routes pointer input to the UI: each pointer event is raycast against the graphics of every
// canvas, top-most first (last drawn wins), and delivered to the handlers of the hit object or
// its nearest parent that has them. A click needs down and up on the same object without a drag
// in between; a drag starts once the pointer moves DragThresholdPixels from where it went down.
// Input is injected through PointerDown/Move/Up (the input system does it every frame, tests do
// it directly) and processed in order at the start of the next frame.
class EventSystem final : public EngineSystem
{
public:
    static constexpr int MousePointerId = -1;

    static EventSystem& Current();

    void PointerDown(int pointerId, Vector2 pixel);
    void PointerMove(int pointerId, Vector2 pixel);
    void PointerUp(int pointerId, Vector2 pixel);
    // Handles the queued events now instead of at the start of the next frame.
    void ProcessQueued();

    // The top-most raycast target under the pixel, or null.
    GameObject* Raycast(Vector2 pixel) const;
    // A pointer is down that went down on a raycast target.
    bool IsPointerOverGameObject(int pointerId) const;

    float DragThresholdPixels() const { return _dragThresholdPixels; }
    void SetDragThresholdPixels(float pixels) { _dragThresholdPixels = pixels < 0.0f ? 0.0f : pixels; }

    void BeginFrame() override;

private:
    enum class Kind
    {
        Down,
        Move,
        Up,
    };
    struct Queued
    {
        Kind kind;
        int pointerId;
        Vector2 pixel;
    };
    struct Pointer
    {
        PointerEventData data;
        Ref<GameObject> hit;
        Ref<GameObject> press;
        Ref<GameObject> click;
        Ref<GameObject> drag;
        bool down = false;
        bool eligibleForClick = false;
    };

    void HandleDown(int pointerId, Vector2 pixel);
    void HandleMove(int pointerId, Vector2 pixel);
    void HandleUp(int pointerId, Vector2 pixel);

    std::vector<Queued> _queue;
    std::map<int, Pointer> _pointers;
    float _dragThresholdPixels = 10.0f;
};

} // namespace platform
