#pragma once

#include "ui/UIScreen.h"

namespace game
{

// The offer to continue a lost game. Shown and hidden only through the UIController.
class UIGameContinue final : public UIScreen
{
public:
    UIController::UIType Type() const override { return UIController::UIType::GameContinue; }
};

} // namespace game
