#include "app/DesktopControls.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UIVisibility.h"
#include "player/PelmoraJoystick.h"
#include "scenes/GameScene.h"
#include "services/Services.h"

#include <cmath>

namespace game
{
namespace
{
// Joystick 0 while a player can push it: the keyboard and the gamepad leave it alone elsewhere,
// so a held key never lands as a touch on whatever lies under a hidden joystick.
const PelmoraJoystick* JoystickInUse()
{
    const PelmoraJoystick* joystick = FindSceneJoystick();
    return joystick != nullptr && joystick->IsActiveAndEnabled() ? joystick : nullptr;
}
} // namespace

void DesktopControls::Advance()
{
    if (_tapAt)
    {
        platform::Input::InjectTouch(TapFinger, platform::TouchPhase::Ended, *_tapAt);
        _tapAt.reset();
    }
    Push({platform::Input::GetAxisRaw("Horizontal"), platform::Input::GetAxisRaw("Vertical")});
    if (platform::Input::GetKeyDown("Space") || platform::Input::GetKeyDown(platform::Input::GamepadA))
        Tap(SwitchButtonName);
    else if (platform::Input::GetKeyDown(platform::Input::GamepadStart))
        Tap(PauseButtonName);
}

void DesktopControls::Push(platform::Vector2 direction)
{
    const PelmoraJoystick* joystick = JoystickInUse();
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (!joystick || length == 0.0f)
    {
        if (_joystickAt)
            platform::Input::InjectTouch(JoystickFinger, platform::TouchPhase::Ended, *_joystickAt);
        _joystickAt.reset();
        return;
    }
    // Two keys at once push as far as one: the knob stays on its circle.
    if (length > 1.0f)
        direction = direction * (1.0f / length);
    const platform::Vector2 centre = joystick->Transform().Position().XY();
    const platform::Vector2 at = centre + direction * joystick->KnobMovementRadiusInPixels();
    if (!_joystickAt)
    {
        // Down on the centre first, as a thumb lands on the base before it pushes.
        platform::Input::InjectTouch(JoystickFinger, platform::TouchPhase::Began, centre);
        _joystickAt = centre;
        return;
    }
    platform::Input::InjectTouch(JoystickFinger, platform::TouchPhase::Moved, at);
    _joystickAt = at;
}

bool DesktopControls::Tap(const char* name)
{
    if (_tapAt || !platform::Engine::HasCurrent())
        return false;
    const platform::GameObject* object = platform::Engine::Current().Find(name);
    if (object == nullptr)
        return false;
    const platform::UIVisibility visibility = platform::UIVisibility::Of(*object);
    if (!visibility.Shown())
        return false;
    platform::Input::InjectTouch(TapFinger, platform::TouchPhase::Began, visibility.TapPixels);
    _tapAt = visibility.TapPixels;
    return true;
}

void DesktopControls::HearApplicationPause(platform::Engine& engine, bool paused)
{
    engine.SendApplicationPause(paused);
    Services::Audio().SetMuted(paused);
}

void DesktopControls::ApplicationPaused(platform::Engine& engine, bool paused)
{
    HearApplicationPause(engine, paused);
    if (!paused)
        return;
    // The pause button is shown only while a game is played.
    if (const platform::GameObject* pause = engine.Find(PauseButtonName))
    {
        const platform::UIVisibility visibility = platform::UIVisibility::Of(*pause);
        if (visibility.Shown())
        {
            platform::Input::InjectTouch(TapFinger + 1, platform::TouchPhase::Began, visibility.TapPixels);
            platform::Input::InjectTouch(TapFinger + 1, platform::TouchPhase::Ended, visibility.TapPixels);
        }
    }
}

} // namespace game
