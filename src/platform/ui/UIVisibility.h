#pragma once

#include "platform/core/Math.h"

#include <string>

namespace platform
{

class Canvas;
class GameObject;

// Whether a UI object is there for a player to see and tap at its centre, and if not, why.
// Reads the canvas as the renderer and the event system do: activation, the alpha of the
// canvas groups above, the rectangle on the screen, masks, and the raycast targets drawn over
// it. One that is partly covered still shows, and a tap goes to its centre, or to the point
// nearest the centre that nothing covers. Scripted taps by name and the state dump ask it.
class UIVisibility
{
public:
    enum class State
    {
        Shown,
        NotOnCanvas, // no rectangle, or no active canvas above it
        Inactive,
        FadedOut,  // a canvas group above has alpha 0 (a parked screen)
        Collapsed, // its rectangle has no area on the screen (scaled to nothing)
        OffScreen, // no part of it is on the screen
        Clipped,   // a mask above it cuts all of it away
        Covered,   // raycast targets drawn over it take every tap on its part of the screen
    };

    State Kind = State::NotOnCanvas;
    Vector2 TapPixels; // where a tap on it lands, origin bottom left; its centre when not shown
    const GameObject* CoveredBy = nullptr; // when covered: the object drawn over it

    static UIVisibility Of(const GameObject& object);

    bool Shown() const { return Kind == State::Shown; }
    // Why it is not shown, as a log line's end: "its canvas group is faded out (alpha 0)".
    std::string Reason() const;

private:
    // Finds where a tap reaches the object on screen, or why none does.
    static void Place(const GameObject& object, const Canvas& canvas, const Rect& screenRect,
                      UIVisibility& result);
};

} // namespace platform
