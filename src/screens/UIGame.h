#pragma once

#include "ui/UIScreen.h"

namespace game
{

// The in-game HUD: score, coins, health and the pause button over the field. Shown and hidden only through
// the UIController.
class UIGame final : public UIScreen
{
public:
    UIController::UIType Type() const override { return UIController::UIType::Game; }
};

} // namespace game
