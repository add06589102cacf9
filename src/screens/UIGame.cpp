#include "screens/UIGame.h"

#include "diagnostics/Debug.h"
#include "gameplay/GameController.h"
#include "gameplay/WorldController.h"
#include "platform/device/Culture.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "progression/SaveGameController.h"
#include "screens/UIViewCoin.h"
#include "screens/UIViewScore.h"
#include "services/Services.h"

#include <cmath>
#include <string>

namespace game
{
namespace
{
void SetActive(platform::GameObject* object, bool active)
{
    if (object != nullptr && object->ActiveSelf() != active)
        object->SetActive(active);
}

void SetText(platform::Text* text, std::string value)
{
    if (text != nullptr)
        text->SetText(std::move(value));
}

double RoundHalfToEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5)
        return below;
    if (fraction > 0.5)
        return below + 1.0;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

bool AdsTemporarilyDisabledSaved()
{
    const SaveGameController* save = SaveGameController::Instance();
    return save != nullptr && save->SaveGameData().AdsTemporarilyDisabled;
}

void Ask(const std::function<void()>& question, const char* button, const char* setting)
{
    if (!question)
    {
        Debug::LogWarning(std::string("UIGame: the ") + button +
                          " button has no question bound; bind it to the confirm dialog with " + setting);
        return;
    }
    question();
}

platform::Tween ColorTo(platform::Component& owner, platform::Text& text, platform::Color end, float seconds)
{
    platform::Text* target = &text;
    return platform::TweenManager::Current()
        .To(
            owner, [target] { return target->GetColor(); },
            [target](platform::Color c) { target->SetColor(c); }, end, seconds)
        .SetTarget(text.Object());
}
} // namespace

void UIGame::Awake()
{
    if (_missionCurrentCounterText != nullptr)
        _missionCurrentCounterTextSourceColor = _missionCurrentCounterText->GetColor();
    if (_missionCompleteText != nullptr)
        _missionCompleteTextSourceColor = _missionCompleteText->GetColor();
    const bool currency = _displayRewardVasedVideoAdType == DisplayRewardVasedVideoAdType::Currency;
    SetActive(_rewardBasedVideoAdCurrencyButtonObject, currency);
    SetActive(_rewardBasedVideoAdAdsTemporarilyDisabledButtonObject,
              !currency && !AdsTemporarilyDisabledSaved());
}

void UIGame::Display(bool displayUIBackground)
{
    UIScreen::Display(displayUIBackground);
    GameController* gameController = GameController::Instance();
    if (gameController != nullptr)
        gameController->IncrementGamePlayCounter();
    Services::Tutorial().DisplayTutorial();
    if (WorldController* world = WorldController::Instance())
        world->StartGame();
    if (_gameContinueReset)
        _gameContinueReset();
    // No video offers during play.
    SetActive(ConfiguredRewardButton(), false);
    Services::Missions().ResetMissionCompleteDuringGameplay();
    UpdateMissionInfo();
    // From the second game since launch.
    if (gameController != nullptr && gameController->GamePlayCounter() > 1)
        Services::Ads().DisplayBanner();
    Services::CrossPromotion().SetUpdateCrossPromotionGame(true);
    Services::CrossPromotion().HideCrossPromotion();
    Services::Analytics().CustomEvent("UIGame");
}

void UIGame::Hide(bool hideUIBackground)
{
    UIScreen::Hide(hideUIBackground);
    Services::Ads().HideBanner();
    ShowRewardButtonOutsidePlay();
}

void UIGame::ShowRewardButtonOutsidePlay()
{
    if (_displayRewardVasedVideoAdType == DisplayRewardVasedVideoAdType::Currency)
        SetActive(_rewardBasedVideoAdCurrencyButtonObject, true);
    else if (!AdsTemporarilyDisabledSaved())
        SetActive(_rewardBasedVideoAdAdsTemporarilyDisabledButtonObject, true);
}

platform::GameObject* UIGame::ConfiguredRewardButton() const
{
    return _displayRewardVasedVideoAdType == DisplayRewardVasedVideoAdType::Currency
               ? _rewardBasedVideoAdCurrencyButtonObject
               : _rewardBasedVideoAdAdsTemporarilyDisabledButtonObject;
}

void UIGame::Update()
{
    CheckAdsTemporarilyDisabled();
}

std::optional<int64_t> UIGame::AdsTemporarilyDisabledElapsedMinutes(const std::string& startText)
{
    const std::optional<platform::Culture::LocalTime> start = platform::Culture::ParseDateTime(startText);
    // Written in the stored form and read back, so both ends count whole seconds.
    const std::optional<platform::Culture::LocalTime> now =
        platform::Culture::ParseDateTime(platform::Culture::FormatDateTime(platform::Culture::Now()));
    if (!start || !now)
        return std::nullopt;
    const double minutes = std::chrono::duration<double, std::ratio<60>>(*now - *start).count();
    return static_cast<int64_t>(RoundHalfToEven(minutes));
}

// Runs whatever kind of reward button the screen uses: the removal also ends for a player who
// never sees the remove-ads button.
void UIGame::CheckAdsTemporarilyDisabled()
{
    SaveGameController* save = SaveGameController::Instance();
    if (save == nullptr)
        return;
    SaveGameData& record = save->SaveGameData();
    const bool removeAdsKind =
        _displayRewardVasedVideoAdType == DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled;
    if (!record.AdsTemporarilyDisabled)
    {
        const UIController* ui = UIController::Instance();
        if (removeAdsKind && ui != nullptr && ui->ActiveUI() == UIController::UIType::MainMenu)
            SetActive(_rewardBasedVideoAdAdsTemporarilyDisabledButtonObject, true);
        return;
    }
    if (removeAdsKind)
        SetActive(_rewardBasedVideoAdAdsTemporarilyDisabledButtonObject, false);
    const std::optional<int64_t> elapsed =
        AdsTemporarilyDisabledElapsedMinutes(record.AdsTemporarilyDisabledTimeLeft);
    if (!elapsed)
    {
        // Without a start there is no end to wait for: ads come back rather than stay off for good.
        Debug::LogWarning("UIGame: the ad removal's start \"" + record.AdsTemporarilyDisabledTimeLeft +
                          "\" is not a time in the form " + DateFormat + "; the removal ends");
    }
    else if (*elapsed < AdsTemporarilyDisabledMinutes)
    {
        return; // a start in the future gives a negative time: ads stay off
    }
    record.AdsTemporarilyDisabled = false;
    save->SaveGame();
}

void UIGame::UpdateMissionInfo()
{
    const MissionLine line = Services::Missions().CurrentMissionLine();
    // After a completion the line names that mission; its counter is not shown.
    SetText(_missionContentText,
            line.State == MissionLine::LineState::AllComplete ? MissionsCompleteText : line.Content);
    const bool counting = line.State == MissionLine::LineState::Counting;
    SetText(_missionCurrentCounterText, counting ? std::to_string(line.CurrentCounter) : "");
    SetText(_missionMaxCounterText, counting ? "/" + std::to_string(line.MaxCounter) : "");
    if (_missionCompleteText != nullptr)
        SetActive(&_missionCompleteText->Object(),
                  line.State == MissionLine::LineState::CompletedDuringGameplay);
}

void UIGame::KillFlair()
{
    // Completed, so the colours and the scale are back where the last flash started them.
    platform::TweenManager& tweens = platform::TweenManager::Current();
    for (platform::TweenHandle* handle : {&_counterFlair, &_completeFlair, &_completePunch})
    {
        tweens.Kill(*handle, true);
        *handle = {};
    }
}

void UIGame::FlairMissionInfo()
{
    KillFlair();
    platform::TweenManager& tweens = platform::TweenManager::Current();
    // Game time: a flash started just before a pause waits for the game.
    if (Services::Missions().CurrentMissionLine().State != MissionLine::LineState::CompletedDuringGameplay)
    {
        if (_missionCurrentCounterText == nullptr)
            return;
        _counterFlair = tweens.CreateSequence(*this)
                            .Append(ColorTo(*this, *_missionCurrentCounterText, FlairColor, 0.01f))
                            .AppendInterval(0.1f)
                            .Append(ColorTo(*this, *_missionCurrentCounterText,
                                            _missionCurrentCounterTextSourceColor, 0.4f));
        return;
    }
    if (_missionCompleteText != nullptr)
    {
        _completePunch =
            tweens.PunchScale(*this, _missionCompleteText->Transform(), {0.1f, 0.1f, 0.1f}, 2.5f, 10, 0.0f);
        _completeFlair =
            tweens.CreateSequence(*this)
                .Append(ColorTo(*this, *_missionCompleteText, FlairColor, 0.01f))
                .AppendInterval(1.0f)
                .Append(ColorTo(*this, *_missionCompleteText, _missionCompleteTextSourceColor, 1.5f));
    }
    Services::Audio().PlaySoundEffect(SoundEffectType::MissionComplete);
}

void UIGame::UpdateScoreText(float durationSeconds)
{
    if (_uiViewScore != nullptr)
        _uiViewScore->UpdateScoreText(durationSeconds);
}

void UIGame::UpdateCoinText(float durationSeconds)
{
    if (_uiViewCoin != nullptr)
        _uiViewCoin->UpdateCoinText(durationSeconds);
}

void UIGame::RewardBasedVideoAdCurrencyTapped()
{
    Ask(_askRewardBasedVideoAdCurrency, "coins-for-a-video", "SetRewardBasedVideoAdCurrencyQuestion");
}

void UIGame::RewardBasedVideoAdsTemporarilyDisabledTapped()
{
    Ask(_askRewardBasedVideoAdsTemporarilyDisabled, "remove-ads",
        "SetRewardBasedVideoAdsTemporarilyDisabledQuestion");
}

void UIGame::OnDestroy()
{
    GameController* game = GameController::Instance();
    if (game != nullptr && game->ScoreDisplay() == this)
        game->SetScoreDisplay(nullptr);
}

} // namespace game
