#include "screens/UIPause.h"

#include "gameplay/GameController.h"
#include "services/Services.h"

namespace game
{

void UIPause::Display(bool displayUIBackground)
{
    if (!_pauseEnabled)
        return;
    UIScreen::Display(displayUIBackground);
    if (GameController* gameController = GameController::Instance())
        gameController->PauseGame();
    Services::Ads().CheckInternetConnectionAndRequest();
}

void UIPause::Hide(bool hideUIBackground)
{
    UIScreen::Hide(hideUIBackground);
    if (GameController* gameController = GameController::Instance())
        gameController->ResumeGame();
}

} // namespace game
