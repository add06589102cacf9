#pragma once

#include "ui/QuitConfirmation.h"
#include "ui/UIScreen.h"

#include <string>

namespace platform
{
class Text;
} // namespace platform

namespace game
{

// The yes/no dialog over any screen. Each question fills in the title and the rich-text message,
// remembers which question it asked and asks the UIController to show the dialog, which decides
// from the active screen whether it may appear; Yes carries out the remembered question's action.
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

    // Settings: the labels the texts go to; either may be missing.
    void SetTitleText(platform::Text* text) { _titleText = text; }
    void SetContentText(platform::Text* text) { _contentText = text; }

    // Replaces the question and both texts, shown or not.
    void Setup(ConfirmType confirm, std::string titleText, std::string contentText);

    // The questions. Each replaces the texts even when the controller then refuses the dialog.
    void QuitApplication() override;
    void ResetGame();
    void RewardBasedVideoAdCurrency();
    void RewardBasedVideoAdsTemporarilyDisabled();
    void MissionComplete();

    // The buttons. Each acts only while this dialog is the active screen.
    void Yes();
    // Closes the dialog through the UIController.
    void No();

    ConfirmType Confirm() const { return _confirm; }
    const std::string& Title() const { return _title; }
    const std::string& Content() const { return _content; }

private:
    void Ask(ConfirmType confirm, const char* title, std::string content);
    void YesResetGame();
    void YesMissionComplete();

    platform::Text* _titleText = nullptr;
    platform::Text* _contentText = nullptr;
    ConfirmType _confirm = ConfirmType::QuitApplication;
    std::string _title;
    std::string _content;
};

} // namespace game
