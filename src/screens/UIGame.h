#pragma once

#include "gameplay/ScoreDisplay.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenValue.h"
#include "ui/UIScreen.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace platform
{
class GameObject;
class Text;
} // namespace platform

namespace game
{

class UIViewCoin;
class UIViewScore;

// The in-game HUD. Showing it starts a game; it carries the score and coin counters, the line of
// the current mission and one rewarded-video button, offered only outside play. While ads are
// removed for an hour it counts the hour down every frame, whatever screen is up, and brings
// them back. Shown and hidden only through the UIController; it stays on the stack under the
// pause, game-over and tutorial overlays.
class UIGame final : public UIScreen, public ScoreDisplay
{
public:
    // Which rewarded-video button the screen manages; the values are fixed.
    enum class DisplayRewardVasedVideoAdType
    {
        Currency = 0,               // coins for a video
        AdsTemporarilyDisabled = 1, // an hour without ads for a video
    };

    // The stored form of the ad removal's start time, read and written the same in every culture.
    static constexpr const char* DateFormat = "MM/dd/yyyy hh:mm:ss tt";
    static constexpr int AdsTemporarilyDisabledMinutes = 60;
    static constexpr const char* MissionsCompleteText = "Missions Complete!";
    static constexpr platform::Color FlairColor{0x57 / 255.0f, 1.0f, 0x6D / 255.0f, 1.0f}; // #57FF6DFF

    UIController::UIType Type() const override { return UIController::UIType::Game; }

    void Display(bool displayUIBackground) override;
    void Hide(bool hideUIBackground) override;

    // Rewrites the mission line from the missions' current line.
    void UpdateMissionInfo();
    // Flashes the counter, or, when a mission was completed in this game, punches and flashes
    // the mission-complete label and plays its sound. On game time.
    void FlairMissionInfo();

    // The counters count on game time to the save record's totals.
    void UpdateScoreText(float durationSeconds) override;
    void UpdateCoinText(float durationSeconds) override;

    // Settings, made before the object wakes; any may be missing.
    void SetDisplayRewardVasedVideoAdType(DisplayRewardVasedVideoAdType type)
    {
        _displayRewardVasedVideoAdType = type;
    }
    DisplayRewardVasedVideoAdType DisplayRewardVasedVideoAd() const { return _displayRewardVasedVideoAdType; }
    void SetRewardBasedVideoAdCurrencyButtonObject(platform::GameObject* object)
    {
        _rewardBasedVideoAdCurrencyButtonObject = object;
    }
    void SetRewardBasedVideoAdAdsTemporarilyDisabledButtonObject(platform::GameObject* object)
    {
        _rewardBasedVideoAdAdsTemporarilyDisabledButtonObject = object;
    }
    platform::GameObject* RewardBasedVideoAdCurrencyButtonObject() const
    {
        return _rewardBasedVideoAdCurrencyButtonObject;
    }
    platform::GameObject* RewardBasedVideoAdAdsTemporarilyDisabledButtonObject() const
    {
        return _rewardBasedVideoAdAdsTemporarilyDisabledButtonObject;
    }
    void SetMissionContentText(platform::Text* text) { _missionContentText = text; }
    void SetMissionCurrentCounterText(platform::Text* text) { _missionCurrentCounterText = text; }
    void SetMissionMaxCounterText(platform::Text* text) { _missionMaxCounterText = text; }
    // Shown or hidden as a whole object.
    void SetMissionCompleteText(platform::Text* text) { _missionCompleteText = text; }
    void SetViewCoin(UIViewCoin* view) { _uiViewCoin = view; }
    void SetViewScore(UIViewScore* view) { _uiViewScore = view; }

    // What a tap on each reward button asks: the scene binds them to the confirm dialog's
    // questions. A tap with nothing bound is refused with a log line.
    void SetRewardBasedVideoAdCurrencyQuestion(std::function<void()> ask)
    {
        _askRewardBasedVideoAdCurrency = std::move(ask);
    }
    void SetRewardBasedVideoAdsTemporarilyDisabledQuestion(std::function<void()> ask)
    {
        _askRewardBasedVideoAdsTemporarilyDisabled = std::move(ask);
    }
    // The reward buttons' click handlers.
    void RewardBasedVideoAdCurrencyTapped();
    void RewardBasedVideoAdsTemporarilyDisabledTapped();

    // Clears the continue screen's record of a granted continue as each game starts; the scene
    // binds it to that screen.
    void SetGameContinueReset(std::function<void()> reset) { _gameContinueReset = std::move(reset); }

    // Whole minutes from the start text to now, halves to the even neighbour; nothing when the
    // start text is not in the stored form.
    static std::optional<int64_t> AdsTemporarilyDisabledElapsedMinutes(const std::string& startText);

protected:
    void Awake() override;
    // The ad removal's countdown, every frame.
    void Update() override;
    // Stops the GameController from showing totals on a screen that is gone.
    void OnDestroy() override;

private:
    void CheckAdsTemporarilyDisabled();
    platform::GameObject* ConfiguredRewardButton() const;
    void ShowRewardButtonOutsidePlay();
    void KillFlair();

    DisplayRewardVasedVideoAdType _displayRewardVasedVideoAdType = DisplayRewardVasedVideoAdType::Currency;
    platform::GameObject* _rewardBasedVideoAdCurrencyButtonObject = nullptr;
    platform::GameObject* _rewardBasedVideoAdAdsTemporarilyDisabledButtonObject = nullptr;
    platform::Text* _missionContentText = nullptr;
    platform::Text* _missionCurrentCounterText = nullptr;
    platform::Text* _missionMaxCounterText = nullptr;
    platform::Text* _missionCompleteText = nullptr;
    UIViewCoin* _uiViewCoin = nullptr;
    UIViewScore* _uiViewScore = nullptr;
    std::function<void()> _askRewardBasedVideoAdCurrency;
    std::function<void()> _askRewardBasedVideoAdsTemporarilyDisabled;
    std::function<void()> _gameContinueReset;

    platform::Color _missionCurrentCounterTextSourceColor = platform::Color::White();
    platform::Color _missionCompleteTextSourceColor = platform::Color::White();
    platform::TweenHandle _counterFlair;
    platform::TweenHandle _completeFlair;
    platform::TweenHandle _completePunch;
};

} // namespace game
