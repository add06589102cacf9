#pragma once

#include "ui/UIScreen.h"

namespace game
{

// The options: volumes, privacy and the reset of the game. Shown and hidden only through the UIController.
class UIOptions final : public UIScreen
{
public:
    UIController::UIType Type() const override { return UIController::UIType::Options; }
};

} // namespace game
