#include "player/JoystickController.h"

#include "platform/core/Engine.h"

namespace game
{

namespace
{
platform::Ref<PelmoraJoystick> RefTo(PelmoraJoystick* joystick)
{
    return joystick ? joystick->SelfRef().StaticCast<PelmoraJoystick>() : platform::Ref<PelmoraJoystick>();
}
} // namespace

float JoystickController::GetXAxis(int joystickIndex) const
{
    const PelmoraJoystick* joystick = JoystickAt(joystickIndex);
    return joystick ? joystick->GetXAxis() : 0.0f;
}

float JoystickController::GetYAxis(int joystickIndex) const
{
    const PelmoraJoystick* joystick = JoystickAt(joystickIndex);
    return joystick ? joystick->GetYAxis() : 0.0f;
}

bool JoystickController::HasInput(int joystickIndex) const
{
    const PelmoraJoystick* joystick = JoystickAt(joystickIndex);
    return joystick != nullptr && joystick->HasInput();
}

PelmoraJoystick::JoystickDirection JoystickController::GetJoystickDirection(int joystickIndex) const
{
    const PelmoraJoystick* joystick = JoystickAt(joystickIndex);
    return joystick ? joystick->GetJoystickDirection() : PelmoraJoystick::JoystickDirection::None;
}

void JoystickController::EnableJoystick(int joystickIndex)
{
    if (PelmoraJoystick* joystick = JoystickAt(joystickIndex))
        joystick->EnableJoystick();
}

void JoystickController::DisableJoystick(int joystickIndex)
{
    if (PelmoraJoystick* joystick = JoystickAt(joystickIndex))
        joystick->DisableJoystick();
}

void JoystickController::Awake()
{
    ClaimInstance();
}

void JoystickController::Start()
{
    if (Instance() != this)
        return;
    switch (_joystickMode)
    {
    case JoystickMode::Disabled:
        Object().SetActive(false);
        break;
    case JoystickMode::SingleJoystick:
        _primaryJoystick = Object().OwnerEngine().FindObjectOfType<PelmoraJoystick>();
        _activeJoystickList.push_back(RefTo(_primaryJoystick));
        break;
    case JoystickMode::DualJoystick:
        _activeJoystickList.push_back(RefTo(_primaryJoystick));
        _activeJoystickList.push_back(RefTo(_secondaryJoystick));
        break;
    }
}

PelmoraJoystick* JoystickController::JoystickAt(int joystickIndex) const
{
    if (joystickIndex < 0 || joystickIndex >= static_cast<int>(_activeJoystickList.size()))
        return nullptr;
    return _activeJoystickList[static_cast<size_t>(joystickIndex)].Get();
}

} // namespace game
