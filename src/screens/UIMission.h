#pragma once

#include "ui/UIScreen.h"

namespace game
{

// The mission chain and the current mission's progress. Shown and hidden only through the UIController.
class UIMission final : public UIScreen
{
public:
    UIController::UIType Type() const override { return UIController::UIType::Mission; }
};

} // namespace game
