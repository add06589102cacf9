#pragma once

#include "ui/UIScreen.h"

namespace game
{

// The tutorial pages shown over the game. Shown and hidden only through the UIController.
class UITutorial final : public UIScreen
{
public:
    UIController::UIType Type() const override { return UIController::UIType::Tutorial; }
};

} // namespace game
