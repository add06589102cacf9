#pragma once

#include "ui/UIScreen.h"

namespace game
{

// The game-over overlay: the scores, play again and home. Shown and hidden only through the UIController.
class UIGameOver final : public UIScreen
{
public:
    UIController::UIType Type() const override { return UIController::UIType::GameOver; }
};

} // namespace game
