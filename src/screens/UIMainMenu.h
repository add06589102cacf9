#pragma once

#include "ui/UIScreen.h"

namespace game
{

// The main menu: play, shop, missions, options and credits. Shown and hidden only through the UIController.
class UIMainMenu final : public UIScreen
{
public:
    UIController::UIType Type() const override { return UIController::UIType::MainMenu; }
};

} // namespace game
