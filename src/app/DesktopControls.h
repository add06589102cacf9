#pragma once

#include "platform/core/Math.h"

#include <optional>

namespace platform
{
class Engine;
}

namespace game
{

// Turns the desktop's keyboard and gamepad into the touches a phone player makes, so the game
// code knows only touches: the "Horizontal" and "Vertical" axes (arrow keys, WASD, the left
// stick) hold a finger on joystick 0 pushed their way, Space or the gamepad's A taps the switch
// button, and the gamepad's Start taps the pause button. Advance runs between frames, once
// before each; it reads what the last frame saw.
class DesktopControls
{
public:
    // Fingers far from those of the mouse, real touches and scripts.
    static constexpr int JoystickFinger = 300;
    static constexpr int TapFinger = 301;
    static constexpr const char* SwitchButtonName = "Switch Button";
    static constexpr const char* PauseButtonName = "Pause";

    void Advance();

    // The game going to the background and back: every component hears OnApplicationPause, the
    // sound is muted, and a game being played is paused by a tap on its pause button.
    static void ApplicationPaused(platform::Engine& engine, bool paused);
    // The same without the tap: a replay holds the tap among its recorded inputs.
    static void HearApplicationPause(platform::Engine& engine, bool paused);

private:
    void Push(platform::Vector2 direction);
    // A tap on the named button when a player could tap it there; whether it was.
    bool Tap(const char* name);

    std::optional<platform::Vector2> _joystickAt; // where the joystick finger is down
    std::optional<platform::Vector2> _tapAt;      // a tap finger to lift
};

} // namespace game
