#pragma once

#include "ui/QuitConfirmation.h"
#include "ui/UIScreen.h"

namespace game
{

// The yes/no dialog over any screen. Each question remembers which one was asked and asks the
// UIController to show the dialog, which decides from the active screen whether it may appear.
class UIConfirm final : public UIScreen, public QuitConfirmation
{
public:
    enum class ConfirmType
    {
        QuitApplication = 0,
        ResetGame = 1,
        RewardBasedVideoAdCurrency = 2,
        RewardBasedVideoAdsTemporarilyDisabled = 3,
        MissionComplete = 4,
    };

    UIController::UIType Type() const override { return UIController::UIType::Confirm; }

    // Asks whether to leave the game.
    void QuitApplication() override { Ask(ConfirmType::QuitApplication); }

    ConfirmType Confirm() const { return _confirm; }

private:
    void Ask(ConfirmType confirm)
    {
        _confirm = confirm;
        if (UIController* controller = UIController::Instance())
            controller->DisplayUIConfirm();
    }

    ConfirmType _confirm = ConfirmType::QuitApplication;
};

} // namespace game
