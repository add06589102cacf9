#pragma once

#include "platform/core/Math.h"

namespace platform
{

enum class TouchPhase
{
    Began = 0,      // the finger touched the screen this frame
    Moved = 1,      // it moved since the last frame
    Stationary = 2, // it is down and did not move
    Ended = 3,      // it was lifted this frame
    Canceled = 4,   // the system took the touch away this frame
};

// One finger on the screen as seen in this frame. Positions are pixels, origin bottom left.
struct Touch
{
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition; // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// One pointer event of a frame, for the UI's event system: touches by finger id, the mouse with
// id MousePointerId.
struct PointerEvent
{
    enum class Type
    {
        Down = 0,
        Move = 1,
        Up = 2,
        Cancel = 3,
    };

    static constexpr int MousePointerId = -1;

    int pointerId = 0;
    Vector2 position;
    Type type = Type::Down;
};

} // namespace platform
