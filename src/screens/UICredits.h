#pragma once

#include "ui/UIScreen.h"

namespace game
{

// The credits. Shown and hidden only through the UIController.
class UICredits final : public UIScreen
{
public:
    UIController::UIType Type() const override { return UIController::UIType::Credits; }
};

} // namespace game
