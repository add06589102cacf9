#include "screens/UIInfo.h"

#include "diagnostics/Debug.h"
#include "progression/SaveGameController.h"
#include "ui/UIBackground.h"

namespace game
{

void UIInfo::Display(bool displayUIBackground)
{
    UIScreen::Display(displayUIBackground);
    if (_info != InfoType::Hacked)
        return;
    if (UIController* controller = UIController::Instance())
    {
        if (UIBackground* background = controller->Background())
            background->RemoveButtonListeners();
    }
}

void UIInfo::Start()
{
    const SaveGameController* save = SaveGameController::Instance();
    if (save == nullptr || !save->Hacked())
        return;
    // Runs after the controller's Start, which hides every screen for the launch: the controller
    // sits on the root of the UI, above its screens, and starts first.
    UIController* controller = UIController::Instance();
    if (controller == nullptr || controller->ScreenOf(Type()) != this)
    {
        Debug::LogError("UIInfo: the save file failed its check but " + Object().Name() +
                        " is not the UI controller's info dialog; no notice is shown");
        return;
    }
    Hacked();
}

void UIInfo::Tell(InfoType info)
{
    _info = info;
    if (UIController* controller = UIController::Instance())
        controller->DisplayUIInfo();
}

} // namespace game
