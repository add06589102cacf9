#pragma once

#include "ui/UIScreen.h"

namespace game
{

// The prompt that asks the player to rate the game. Shown and hidden only through the UIController.
class UIRateGame final : public UIScreen
{
public:
    UIController::UIType Type() const override { return UIController::UIType::RateGame; }
};

} // namespace game
