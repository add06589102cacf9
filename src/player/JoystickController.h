#pragma once

#include "platform/core/Singleton.h"
#include "player/PelmoraJoystick.h"

#include <vector>

namespace game
{

// The door through which the game reads its joysticks by index (the characters read joystick 0).
// Before its first frame it collects one or two joysticks by mode; switched off, it deactivates
// its own object. An index without a joystick gives no input. One per game, reached through
// Instance().
class JoystickController final : public platform::Singleton<JoystickController>
{
public:
    enum class JoystickMode
    {
        Disabled = 0,
        SingleJoystick = 1,
        DualJoystick = 2,
    };

    float GetXAxis(int joystickIndex) const;
    float GetYAxis(int joystickIndex) const;
    bool HasInput(int joystickIndex) const;
    PelmoraJoystick::JoystickDirection GetJoystickDirection(int joystickIndex) const;
    void EnableJoystick(int joystickIndex);
    void DisableJoystick(int joystickIndex);

    // Settings: made on the scene object before it is activated.
    JoystickMode Mode() const { return _joystickMode; }
    void SetJoystickMode(JoystickMode mode) { _joystickMode = mode; }
    void SetPrimaryJoystick(PelmoraJoystick* joystick) { _primaryJoystick = joystick; }
    void SetSecondaryJoystick(PelmoraJoystick* joystick) { _secondaryJoystick = joystick; }
    int ActiveJoystickCount() const { return static_cast<int>(_activeJoystickList.size()); }

protected:
    void Awake() override;
    void Start() override;

private:
    PelmoraJoystick* JoystickAt(int joystickIndex) const;

    JoystickMode _joystickMode = JoystickMode::Disabled;
    PelmoraJoystick* _primaryJoystick = nullptr;
    PelmoraJoystick* _secondaryJoystick = nullptr;
    std::vector<platform::Ref<PelmoraJoystick>> _activeJoystickList;
};

} // namespace game
