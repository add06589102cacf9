#pragma once

#include "gameplay/GameContinueOffer.h"
#include "platform/core/Routine.h"
#include "ui/UIScreen.h"

namespace platform
{
class GameObject;
class Image;
class Text;
} // namespace platform

namespace game
{

// The offer to continue a lost game: a bar that drains on real time, a yes button that plays a
// rewarded video, and a no button that appears after a short delay. Offered only while it is
// switched on (it starts off: a continue ends the game like declining it) and no continue was
// granted in this game; otherwise showing it shows the game-over screen instead. The game
// clock stands still while it is up.
// Shown and hidden only through the UIController.
class UIGameContinue final : public UIScreen, public GameContinueOffer
{
public:
    static constexpr float NoButtonDelaySeconds = 0.7f; // real time
    // The panel closes when the bar is this close to its end.
    static constexpr float CloseAtAmount = 0.008f;

    UIController::UIType Type() const override { return UIController::UIType::GameContinue; }

    bool GameContinueEnabled() const { return _gameContinueEnabled; }
    void SetGameContinueEnabled(bool enabled) { _gameContinueEnabled = enabled; }
    bool GameContinueUsed() const { return _gameContinueUsed; }
    bool GameContinueOffered() const override { return _gameContinueEnabled && !_gameContinueUsed; }

    void Display(bool displayUIBackground) override;
    // Also starts the game clock again and stops the countdown; unless the player said yes, the
    // game-over screen follows.
    void Hide(bool hideUIBackground) override;

    // The yes button: on the desktop the panel closes and the game continues at once; elsewhere
    // a rewarded video is asked for, whose outcome closes the panel. Acts only while the panel
    // is on top, so a second tap during its hide animation does nothing.
    void Yes();
    // The no button: closes the panel and the game-over screen follows, also after a Yes whose
    // video never came. Only while the panel is on top.
    void No();
    // A continue was granted: the world carries it out.
    void GameContinue();
    void GameContinueReset() { _gameContinueUsed = false; }

    void SetProgressBarAmount(float amount);
    void DisplayNoButtonOnDelay();
    void HideNoButton();

    // Settings; any may be missing.
    void SetProgressBarImage(platform::Image* image) { _progressBarImage = image; }
    void SetNoButtonObject(platform::GameObject* object) { _noButtonObject = object; }
    // Whole seconds left, e.g. "7".
    void SetCountdownText(platform::Text* text) { _countdownText = text; }
    void SetCountUp(bool countUp) { _countUp = countUp; }
    // Values of 0 or below, or not numbers, are refused with a log line.
    void SetMaxTime(float seconds);

    float MaxTime() const { return _maxTimeSeconds; }
    bool TimerEnabled() const { return _timerEnabled; }
    float Timer() const { return _timerSeconds; }
    float Amount() const { return _amount; }
    bool DisplayingNoButton() const { return _displayingNoButton; }

protected:
    // Runs the countdown on real time.
    void Update() override;

private:
    platform::Routine NoButtonDisplay();
    void ShowCountdown();

    bool _gameContinueEnabled = false;
    bool _gameContinueUsed = false;
    platform::Image* _progressBarImage = nullptr;
    platform::GameObject* _noButtonObject = nullptr;
    platform::Text* _countdownText = nullptr;
    bool _countUp = false;
    float _maxTimeSeconds = 10.0f;
    bool _timerEnabled = false;
    float _timerSeconds = 0.0f; // real time left
    float _amount = 0.0f;       // fill of the bar, 0..1

    bool _displayingNoButton = false;
    bool _noButtonRoutineStarted = false;
    platform::RoutineHandle _noButtonDelayRoutine;
    bool _selectedYes = false;
};

} // namespace game
