#pragma once

#include "ui/UIScreen.h"

namespace game
{

// The shop of items bought with coins. Shown and hidden only through the UIController.
class UIShop final : public UIScreen
{
public:
    UIController::UIType Type() const override { return UIController::UIType::Shop; }
};

} // namespace game
