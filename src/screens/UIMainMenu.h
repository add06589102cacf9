#pragma once

#include "platform/core/Routine.h"
#include "ui/UIScreen.h"

namespace game
{

// The main menu: play, shop, missions, options and credits, and the cross-promotion tile. Each
// display counts towards the save record's games played, clears the field of a game started
// since launch and shows the tile. Shown and hidden only through the UIController.
class UIMainMenu final : public UIScreen
{
public:
    // Game time between two looks for the promoted game's icon.
    static constexpr float MarketingPollSeconds = 0.1f;

    UIController::UIType Type() const override { return UIController::UIType::MainMenu; }

    void Display(bool displayUIBackground) override;
    void Hide(bool hideUIBackground) override;

private:
    // Waits for the promoted game's icon, then shows the tile; polls for as long as it runs.
    platform::Routine DisplayMarketing();

    bool _firstTimeMainMenuDisplayed = true;
};

} // namespace game
