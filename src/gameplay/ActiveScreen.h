#pragma once

#include "ui/UIController.h"

namespace game
{

// Whether the screen on top of the stack is the given one. Gameplay components act only while
// their screen is up; without a UI controller no screen is up.
inline bool ActiveScreenIs(UIController::UIType type)
{
    const UIController* ui = UIController::Instance();
    return ui != nullptr && ui->ActiveUI() == type;
}

} // namespace game
