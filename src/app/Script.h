#pragma once

#include "app/WindowChange.h"
#include "platform/core/Math.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform
{
class GameObject;
} // namespace platform

namespace game
{

// Timed input for headless runs: a JSON object {"events": [...]}, each event with "t" (seconds of
// real time since start-up) and one action:
//   "tap": "Name"                 a tap on the centre of the UI object of that name, or on the
//                                 point nearest it that nothing covers; an object that is not
//                                 shown (inactive, on a parked screen, off the screen, wholly
//                                 covered) is not tapped, and a warning names the event and why
//   "tap": [x, y]                 a tap at that pixel (origin bottom left)
//   "hold": [x, y], "for": s      a touch held for s seconds; "to": [x, y] slides it there
//   "joystick": [x, y], "for": s  a touch on joystick 0 pushed in that direction (unit axes)
//   "key": "Escape"               a key press, by its SDL key name
//   "type": "2010", "into": "Name" typing into the shown text field of that name, as a player
//                                 does, one step a frame: a tap on the field, Backspace for each
//                                 character it holds, the text, then Return, which ends editing
//   "focus": false                the window loses focus (true: gets it back), as when the player
//                                 switches to another program; the game pauses
//   "resize": [w, h]              the play area takes that size in pixels
// Outside tools rely on this form: extend it, never rename what exists.
class Script
{
public:
    // Where joystick 0 sits on screen: the touch starts at the centre and is pushed by the
    // radius in the event's direction.
    struct JoystickGeometry
    {
        platform::Vector2 CenterPixels;
        float RadiusPixels = 0.0f;
    };
    using JoystickLocator = std::function<std::optional<JoystickGeometry>(int index)>;

    // Larger script files are refused rather than read.
    static constexpr size_t MaxBytes = 4 << 20;

    // Parses the text; on a fault returns nothing and names the event in error. An event with
    // more than one action, or a key SDL has no name for, is a fault.
    static std::optional<Script> Parse(const std::string& text, std::string& error);
    // Reads and parses the file; error also says when it cannot be read or is over MaxBytes.
    static std::optional<Script> Load(const std::string& path, std::string& error);

    void SetJoystickLocator(JoystickLocator locator) { _joystickLocator = std::move(locator); }
    // Hears the focus and resize events; without one they are reported and do nothing.
    void SetWindowChangeHandler(WindowChangeHandler handler) { _windowChangeHandler = std::move(handler); }

    // Injects the input due before the frame that ends at timeSeconds. Call once before each frame.
    void Advance(double timeSeconds);
    bool Finished() const;

private:
    enum class Action
    {
        TapName,
        TapPoint,
        Hold,
        Joystick,
        Key,
        TypeInto,
        Window,
    };

    struct Event
    {
        size_t Index = 0; // its place in the file, for messages
        double TimeSeconds = 0.0;
        Action Kind = Action::TapPoint;
        std::string Name;
        std::string Text; // TypeInto
        platform::Vector2 Point;
        std::optional<platform::Vector2> To;
        double ForSeconds = 0.0;
        WindowChange Window; // Window
    };

    // A touch the script holds down across frames.
    struct ActiveTouch
    {
        int FingerId = 0;
        platform::Vector2 From;
        platform::Vector2 To;
        double StartSeconds = 0.0;
        double EndSeconds = 0.0;
    };

    void Begin(const Event& event);
    // Where a tap by name lands: the centre of the first shown object of the name (put in shown
    // when asked); nothing, with a warning that says why, when none is shown.
    static std::optional<platform::Vector2> TapTarget(const Event& event,
                                                      const platform::GameObject** shown = nullptr);
    // A step of typing into a field; each frame takes the next one.
    struct TypingStep
    {
        enum class Kind
        {
            TouchDown,
            TouchUp,
            Key,
            Text,
            Wait,
        };
        Kind Action = Kind::Wait;
        platform::Vector2 At;
        std::string Value; // the key or the text
    };

    void TypeInto(const Event& event);
    void TakeTypingStep();
    int NextFingerId();

    std::vector<Event> _events; // sorted by time
    size_t _next = 0;
    std::vector<ActiveTouch> _touches;
    std::vector<std::string> _keysToRelease;
    std::deque<TypingStep> _typing;
    JoystickLocator _joystickLocator;
    WindowChangeHandler _windowChangeHandler;
    int _fingerCounter = 0;
};

} // namespace game
