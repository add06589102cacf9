#pragma once

#include "platform/core/Component.h"

namespace game
{

// Marks the knob of a PelmoraJoystick, so the joystick finds it among its children.
class JoystickKnob final : public platform::Component
{
};

} // namespace game
