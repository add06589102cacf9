#include "screens/UIGameOver.h"

#include "diagnostics/Debug.h"
#include "gameplay/FairnessController.h"
#include "gameplay/GameController.h"
#include "platform/device/Culture.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/SaveGameController.h"
#include "services/Services.h"
#include "util/ListExtension.h"

#include <algorithm>
#include <string>

namespace game
{
namespace
{
// A score as the screen shows and keeps it: a record changed in memory may hold one below 0.
constexpr float MinimumBarFill = 0.04f;

int32_t Shown(int32_t score)
{
    return std::max<int32_t>(0, score);
}

std::string Formatted(int32_t number)
{
    if (const GameController* game = GameController::Instance())
        return game->NumberToStringCommaNumber(number);
    return platform::Culture::FormatNumber(number);
}

void Save()
{
    if (SaveGameController* save = SaveGameController::Instance())
        save->SaveGame();
}
} // namespace

void UIGameOver::SetScoreLabel(platform::Text* text, float fontSize)
{
    _scoreText = text;
    _scoreFontSize = fontSize;
}

void UIGameOver::Display(bool displayUIBackground)
{
    UIScreen::Display(displayUIBackground);
    CloseTheBooks();
}

void UIGameOver::CloseTheBooks()
{
    SaveGameController* save = SaveGameController::Instance();
    if (save == nullptr)
    {
        Debug::LogError("UIGameOver: no save record; the game over is shown without its scores");
        return;
    }
    SaveGameData& record = save->SaveGameData();

    if (record.HighScore < Shown(record.Score))
    {
        record.HighScore = Shown(record.Score);
        Save();
    }
    SetScoreText();
    SetHighScoreText();
    Services::Audio().SetAudioToNormalValue();
    if (GameController* game = GameController::Instance())
        game->IncrementGameOverCounter();

    // However long a stored list is, ten stay: the newest, this game's first, none below 0.
    ListExtension::AddToFront(record.GameOverScoreList, Shown(record.Score));
    if (record.GameOverScoreList.size() > static_cast<size_t>(ScoreListMax))
        record.GameOverScoreList.resize(ScoreListMax);
    for (int32_t& score : record.GameOverScoreList)
        score = Shown(score);
    Save();
    ShowRecentScores();

    if (FairnessController* fairness = FairnessController::Instance())
        fairness->AdjustFairness();
    else
        Debug::LogWarning("UIGameOver: no fairness controller; the difficulty modifier stays at " +
                          std::to_string(record.AlphaModifier));

    if (record.AdsDelayCounter > 0)
    {
        --record.AdsDelayCounter;
        Save();
    }
    Services::Ads().CheckInternetConnectionAndRequest();

    MissionService& missions = Services::Missions();
    if (missions.MissionCompleteDuringGameplay())
    {
        if (_missionCompleteQuestion)
            _missionCompleteQuestion();
        else
            Debug::LogWarning(
                "UIGameOver: a mission was completed but no confirm dialog asks about its reward");
        missions.ResetMissionCompleteDuringGameplay();
    }

    // Asked once: the answer decides both the prompt and the ads.
    const bool rateGameDue = _rateGameDue && _rateGameDue();
    if (rateGameDue)
    {
        if (platform::Device::Platform() != platform::Device::PlatformType::IOS)
        {
            if (UIController* ui = UIController::Instance())
                ui->DisplayUIRateGame();
        }
    }
    else
    {
        Services::Ads().HideBanner();
        Services::Ads().DisplayInterstitial();
        Services::Ads().DisplayBanner();
    }
    Services::Analytics().CustomEvent("UIGameOver");
    if (GameController* game = GameController::Instance())
        game->PauseGame();
}

void UIGameOver::Hide(bool hideUIBackground)
{
    UIScreen::Hide(hideUIBackground);
    if (GameController* game = GameController::Instance())
        game->ResumeGame();
    Services::Ads().HideBanner();
}

void UIGameOver::SetScoreText()
{
    const SaveGameController* save = SaveGameController::Instance();
    if (_scoreText == nullptr || save == nullptr)
        return;
    const std::string text = Formatted(Shown(save->SaveGameData().Score));
    _scoreText->SetText(text);
    if (_scoreFontSize > 0.0f)
    {
        const int length = static_cast<int>(text.size());
        _scoreText->SetFontSize(length > ScoreTextFullSizeCharacters
                                    ? _scoreFontSize * ScoreTextFullSizeCharacters /
                                          static_cast<float>(length)
                                    : _scoreFontSize);
    }
}

void UIGameOver::SetHighScoreText()
{
    const SaveGameController* save = SaveGameController::Instance();
    if (_highScoreText == nullptr || save == nullptr)
        return;
    _highScoreText->SetText("BEST: " + Formatted(Shown(save->SaveGameData().HighScore)));
}

std::string UIGameOver::RecentScoresSummary(const std::vector<int32_t>& scores)
{
    if (scores.empty())
        return "";
    const size_t count = std::min(scores.size(), static_cast<size_t>(ScoreListMax));
    int64_t total = 0;
    for (size_t i = 0; i < count; ++i)
        total += Shown(scores[i]);
    const int64_t average = (total + static_cast<int64_t>(count) / 2) / static_cast<int64_t>(count);
    const std::string games = count == 1 ? "LAST GAME" : "LAST " + std::to_string(count) + " GAMES";
    return games + "  \xC2\xB7  AVERAGE " + Formatted(static_cast<int32_t>(average));
}

void UIGameOver::ShowRecentScores()
{
    const SaveGameController* save = SaveGameController::Instance();
    if (save == nullptr)
        return;
    const std::vector<int32_t>& scores = save->SaveGameData().GameOverScoreList;
    if (_recentScoresText != nullptr)
        _recentScoresText->SetText(RecentScoresSummary(scores));
    int32_t highest = 1; // an empty or all-zero list draws flat bars, never a division by 0
    for (size_t i = 0; i < scores.size() && i < _recentScoreBars.size(); ++i)
        highest = std::max(highest, Shown(scores[i]));
    for (size_t i = 0; i < _recentScoreBars.size(); ++i)
    {
        platform::Image* bar = _recentScoreBars[i];
        if (bar == nullptr)
            continue;
        // A game played shows at least a sliver, so a score of 0 still reads as a game.
        const float fill =
            i < scores.size()
                ? std::max(MinimumBarFill, static_cast<float>(Shown(scores[i])) / static_cast<float>(highest))
                : 0.0f;
        bar->SetFillAmount(fill);
    }
}

} // namespace game
