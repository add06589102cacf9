#pragma once

#include "ui/UIScreen.h"

namespace game
{

// The pause overlay shown over the game. Shown and hidden only through the UIController.
class UIPause final : public UIScreen
{
public:
    UIController::UIType Type() const override { return UIController::UIType::Pause; }
};

} // namespace game
