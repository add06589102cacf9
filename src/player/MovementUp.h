#pragma once

#include "platform/core/Component.h"

namespace game
{

// Lifts its object at the world's rising speed while the game screen is up, whether or not a
// game is playing; the world controller puts it back at the origin when the field is cleared.
class MovementUp final : public platform::Component
{
protected:
    void Update() override;
};

} // namespace game
