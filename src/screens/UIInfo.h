#pragma once

#include "ui/UIScreen.h"

namespace game
{

// The notice dialog with an OK button. Each notice remembers which one was shown and asks the
// UIController to show the dialog. The Hacked notice cannot be closed: its background stops
// taking taps for the rest of the run (and the controller ignores the back key meanwhile).
class UIInfo final : public UIScreen
{
public:
    enum class InfoType
    {
        Hacked = 0,
        FailedInternetConnection = 1,
        VersionInfo = 2,
        SentFeedback = 3,
        FailedShopItemPurchase = 4,
        FailedToLoadRewardBasedVideoAd = 5,
    };

    UIController::UIType Type() const override { return UIController::UIType::Info; }

    void Display(bool displayUIBackground) override;

    // The save file failed its check: a notice that stays for the rest of the run.
    void Hacked() { Tell(InfoType::Hacked); }

    InfoType Info() const { return _info; }

protected:
    // Raises the Hacked notice at launch when the save file failed its check and this is the
    // controller's info screen.
    void Start() override;

private:
    void Tell(InfoType info);

    InfoType _info = InfoType::FailedInternetConnection;
};

} // namespace game
