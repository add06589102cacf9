#include "screens/UIInfo.h"

#include "diagnostics/Debug.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/SaveGameController.h"
#include "screens/DialogText.h"
#include "ui/UIBackground.h"

#include <algorithm>

namespace game
{

void UIInfo::Setup(InfoType info, std::string titleText, std::string contentText)
{
    _info = info;
    _title = std::move(titleText);
    _content = std::move(contentText);
    DialogText::Show(_titleText, _title);
    DialogText::Show(_contentText, _content);
}

void UIInfo::Display(bool displayUIBackground)
{
    UIScreen::Display(displayUIBackground);
    if (_info != InfoType::Hacked)
    {
        if (_okButton != nullptr)
            _okButton->SetInteractable(true);
        return;
    }
    if (_okButton != nullptr)
        _okButton->SetInteractable(false);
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

void UIInfo::Tell(InfoType info, const char* title, std::string content)
{
    UIController* controller = UIController::Instance();
    if (controller != nullptr)
    {
        const auto& stack = controller->UIStack();
        if (std::find(stack.begin(), stack.end(), Type()) != stack.end())
        {
            Debug::Log(std::string("UIInfo: the notice \"") + title + "\" is refused while \"" + _title +
                       "\" is open");
            return;
        }
    }
    Setup(info, title, std::move(content));
    if (controller != nullptr)
        controller->DisplayUIInfo();
}

void UIInfo::Hacked()
{
    Tell(InfoType::Hacked, "Hacked", "Change save file back to original data!");
}

void UIInfo::FailedInternetConnection()
{
    Tell(InfoType::FailedInternetConnection, "Internet Failed", "Not connected to the internet!");
}

void UIInfo::VersionInfo()
{
    Tell(InfoType::VersionInfo, "Version", "v" + platform::Device::Version());
}

void UIInfo::SentFeedback()
{
    Tell(InfoType::SentFeedback, "Feedback", "Successfully sent. Thank you for the feedback!");
}

void UIInfo::FailedShopItemPurchase()
{
    Tell(InfoType::FailedShopItemPurchase, "Purchase",
         "Purchase failed, not enough " +
             DialogText::Colored(DialogText::CurrencyColor(), DialogText::CurrencyWord() + "s") + ".");
}

void UIInfo::FailedToLoadRewardBasedVideoAd()
{
    Tell(InfoType::FailedToLoadRewardBasedVideoAd, "Video Ad",
         "Sorry, no video ads available. Please try again later!");
}

void UIInfo::Ok()
{
    if (!ActsOnTop("Ok"))
        return;
    if (_info == InfoType::Hacked)
    {
        Debug::Log("UIInfo: Ok refused: the Hacked notice stays for the rest of the run");
        return;
    }
    UIController::Instance()->UIHide();
}

} // namespace game
