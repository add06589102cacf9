#pragma once

#include "ui/UIScreen.h"

#include <string>

namespace platform
{
class Button;
class Text;
} // namespace platform

namespace game
{

// The notice dialog with an OK button. Each notice fills in the title and the rich-text message,
// remembers which notice it is and asks the UIController to show the dialog. The Hacked notice
// cannot be closed: its OK button and the background stop taking taps for the rest of the run
// (and the controller ignores the back key meanwhile).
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

    // Settings: the labels the texts go to and the OK button; any may be missing.
    void SetTitleText(platform::Text* text) { _titleText = text; }
    void SetContentText(platform::Text* text) { _contentText = text; }
    void SetOkButton(platform::Button* button) { _okButton = button; }

    // Replaces the notice and both texts, shown or not.
    void Setup(InfoType info, std::string titleText, std::string contentText);

    void Display(bool displayUIBackground) override;

    // The notices. While the dialog is open a new notice is refused and changes nothing, so an
    // open notice, the Hacked one above all, keeps its texts.
    // The save file failed its check: a notice that stays for the rest of the run.
    void Hacked();
    void FailedInternetConnection();
    // "v" and the application's version.
    void VersionInfo();
    void SentFeedback();
    void FailedShopItemPurchase();
    void FailedToLoadRewardBasedVideoAd();

    // The OK button: closes the dialog through the UIController while it is the active screen;
    // never the Hacked notice.
    void Ok();

    InfoType Info() const { return _info; }
    const std::string& Title() const { return _title; }
    const std::string& Content() const { return _content; }

protected:
    // Raises the Hacked notice at launch when the save file failed its check and this is the
    // controller's info screen.
    void Start() override;

private:
    void Tell(InfoType info, const char* title, std::string content);

    platform::Text* _titleText = nullptr;
    platform::Text* _contentText = nullptr;
    platform::Button* _okButton = nullptr;
    InfoType _info = InfoType::FailedInternetConnection;
    std::string _title;
    std::string _content;
};

} // namespace game
