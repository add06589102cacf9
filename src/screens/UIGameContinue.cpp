#include "screens/UIGameContinue.h"

#include "diagnostics/Debug.h"
#include "gameplay/GameController.h"
#include "gameplay/WorldController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Services.h"

#include <cmath>
#include <string>

namespace game
{

void UIGameContinue::SetMaxTime(float seconds)
{
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
    {
        Debug::LogWarning("UIGameContinue: countdown of " + std::to_string(seconds) +
                          " s refused; it stays at " + std::to_string(_maxTimeSeconds) + " s");
        return;
    }
    _maxTimeSeconds = seconds;
}

void UIGameContinue::Display(bool displayUIBackground)
{
    if (!GameContinueOffered())
    {
        if (UIController* ui = UIController::Instance())
            ui->DisplayUIGameOver();
        return;
    }
    UIScreen::Display(displayUIBackground);
    if (GameController* game = GameController::Instance())
        game->PauseGame();
    _selectedYes = false;
    _timerSeconds = _maxTimeSeconds;
    _amount = _countUp ? 0.0f : 1.0f;
    SetProgressBarAmount(_amount);
    ShowCountdown();
    _timerEnabled = true;
    HideNoButton();
    DisplayNoButtonOnDelay();
}

void UIGameContinue::Hide(bool hideUIBackground)
{
    UIScreen::Hide(hideUIBackground);
    if (GameController* game = GameController::Instance())
        game->ResumeGame();
    HideNoButton();
    _timerEnabled = false;
    if (!_selectedYes)
    {
        if (UIController* ui = UIController::Instance())
            ui->DisplayUIGameOver();
    }
    _selectedYes = false;
}

void UIGameContinue::Update()
{
    if (!_timerEnabled)
        return;
    _timerSeconds -= platform::Time::UnscaledDeltaTime();
    ShowCountdown();
    // A long frame can take the time left below 0 in one go; that closes the panel too, or it
    // would wait for ever with an empty bar.
    const float left = _timerSeconds / _maxTimeSeconds;
    const float fraction = left < 0.0f ? 0.0f : left;
    _amount = _countUp ? 1.0f - fraction : fraction;
    SetProgressBarAmount(_amount);
    const bool runOut = _countUp ? _amount >= 1.0f - CloseAtAmount : _amount <= CloseAtAmount;
    // A dialog opened over the panel is answered first; the panel closes once it is on top again.
    if (runOut && OnTop())
    {
        if (UIController* ui = UIController::Instance())
            ui->UIHide();
    }
}

void UIGameContinue::ShowCountdown()
{
    if (_countdownText == nullptr)
        return;
    const int seconds = _timerSeconds > 0.0f ? static_cast<int>(std::ceil(_timerSeconds)) : 0;
    _countdownText->SetText(std::to_string(seconds));
}

void UIGameContinue::Yes()
{
    if (!OnTop())
        return;
    Services::PlayButtonClick();
    _timerEnabled = false;
    _selectedYes = true;
    if (platform::Device::Platform() == platform::Device::PlatformType::Desktop)
    {
        if (UIController* ui = UIController::Instance())
            ui->UIHide();
        GameContinue();
        return;
    }
    Services::Ads().DisplayRewardBasedVideo(AdService::RewardBasedVideoAdType::GameContinue);
}

void UIGameContinue::No()
{
    if (!OnTop())
        return;
    // Declining after a video was asked for and never answered still ends on game over.
    _selectedYes = false;
    if (UIController* ui = UIController::Instance())
        ui->UIHide();
}

void UIGameContinue::GameContinue()
{
    _gameContinueUsed = true;
    if (WorldController* world = WorldController::Instance())
        world->GameContinue();
    else
        Debug::LogWarning("UIGameContinue: no world controller to carry out the continue");
}

void UIGameContinue::SetProgressBarAmount(float amount)
{
    if (_progressBarImage != nullptr)
        _progressBarImage->SetFillAmount(amount);
}

void UIGameContinue::DisplayNoButtonOnDelay()
{
    if (_displayingNoButton)
        return;
    _displayingNoButton = true;
    _noButtonRoutineStarted = true;
    _noButtonDelayRoutine = StartRoutine(NoButtonDisplay());
}

void UIGameContinue::HideNoButton()
{
    if (!_noButtonRoutineStarted)
        return;
    StopRoutine(_noButtonDelayRoutine);
    _displayingNoButton = false;
    if (_noButtonObject != nullptr)
        _noButtonObject->SetActive(false);
}

platform::Routine UIGameContinue::NoButtonDisplay()
{
    // Real time: the game clock is stopped while the offer is up.
    co_await platform::WaitForSecondsRealtime{NoButtonDelaySeconds};
    if (_noButtonObject != nullptr)
        _noButtonObject->SetActive(true);
}

} // namespace game
