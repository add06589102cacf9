#include "screens/UIMainMenu.h"

#include "gameplay/GameController.h"
#include "gameplay/WorldController.h"
#include "progression/SaveGameController.h"
#include "services/Services.h"

#include <cstdint>
#include <limits>

namespace game
{

void UIMainMenu::Display(bool displayUIBackground)
{
    UIScreen::Display(displayUIBackground);

    // The field of a game played since launch is cleared; at launch there is none to clear.
    const GameController* gameController = GameController::Instance();
    if (gameController != nullptr && gameController->GamePlayCounter() > 0)
    {
        if (WorldController* world = WorldController::Instance())
            world->ClearGame();
    }

    if (SaveGameController* save = SaveGameController::Instance())
    {
        int32_t& counter = save->SaveGameData().GamePlayCounter;
        if (counter <= 0)
            Services::Analytics().CustomEvent("GameFirstPlay");
        if (counter < std::numeric_limits<int32_t>::max())
            ++counter;
        save->SaveGame();
    }

    if (_firstTimeMainMenuDisplayed)
    {
        _firstTimeMainMenuDisplayed = false;
        StartRoutine(DisplayMarketing());
        return;
    }
    Services::CrossPromotion().DisplayCrossPromotion();
}

void UIMainMenu::Hide(bool hideUIBackground)
{
    UIScreen::Hide(hideUIBackground);
    Services::CrossPromotion().HideCrossPromotion();
}

platform::Routine UIMainMenu::DisplayMarketing()
{
    // Game time: the icon may take as long as the network needs; nothing else waits on it.
    while (!Services::CrossPromotion().CrossPromotionGameLoaded())
        co_await platform::WaitForSeconds{MarketingPollSeconds};
    Services::CrossPromotion().DisplayCrossPromotion();
}

} // namespace game
