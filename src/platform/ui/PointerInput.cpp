#include "platform/ui/PointerInput.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"

namespace platform
{

void ConnectPointerInput(Engine& engine)
{
    // Systems take their turns in the order they were made.
    engine.System<InputSystem>();
    EventSystem& events = engine.System<EventSystem>();
    Input::AddPointerListener(
        [&events](const PointerEvent& e)
        {
            switch (e.type)
            {
            case PointerEvent::Type::Down:
                events.PointerDown(e.pointerId, e.position);
                break;
            case PointerEvent::Type::Move:
                events.PointerMove(e.pointerId, e.position);
                break;
            case PointerEvent::Type::Up:
                events.PointerUp(e.pointerId, e.position);
                break;
            case PointerEvent::Type::Cancel:
                // Lifted far off screen: the press ends without a click on what it pressed.
                events.PointerUp(e.pointerId, {-1.0e6f, -1.0e6f});
                break;
            }
        });
}

} // namespace platform
