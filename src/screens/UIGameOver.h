#pragma once

#include "ui/UIScreen.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform
{
class Image;
class Text;
} // namespace platform

namespace game
{

// The game-over overlay over the game screen. Showing it closes the books on the game: the best
// score, the list of the last ten scores, the game-over counter, the fairness modifier and the
// ad pacing are updated and saved; then it offers a mission reward, and either the rate prompt
// or an interstitial and the banner. The game clock stands still while it is up.
// Shown and hidden only through the UIController.
class UIGameOver final : public UIScreen
{
public:
    static constexpr int ScoreListMax = 10;
    // A score number longer than this many characters gets a smaller font, so it stays on its card.
    static constexpr int ScoreTextFullSizeCharacters = 7;

    UIController::UIType Type() const override { return UIController::UIType::GameOver; }

    void Display(bool displayUIBackground) override;
    // Also starts the game clock again and takes the banner away.
    void Hide(bool hideUIBackground) override;

    // The score as "1,234"; the best as "BEST: 1,234". Scores below 0 show as 0.
    void SetScoreText();
    void SetHighScoreText();

    // Settings; any may be missing.
    void SetScoreLabel(platform::Text* text, float fontSize);
    void SetHighScoreLabel(platform::Text* text) { _highScoreText = text; }
    // The last scores, newest first: one bar each (a vertically filled image) and a summary line.
    void SetRecentScoreBars(std::vector<platform::Image*> bars) { _recentScoreBars = std::move(bars); }
    void SetRecentScoresLabel(platform::Text* text) { _recentScoresText = text; }
    // Opens the "Mission Complete" question over this screen.
    void SetMissionCompleteQuestion(std::function<void()> ask) { _missionCompleteQuestion = std::move(ask); }
    // Whether the rate prompt may be offered now; without it the prompt is never due.
    void SetRateGameDue(std::function<bool()> due) { _rateGameDue = std::move(due); }

    // "LAST 3 GAMES · AVERAGE 12" for the list, or an empty text for an empty one.
    static std::string RecentScoresSummary(const std::vector<int32_t>& scores);

private:
    void CloseTheBooks();
    void ShowRecentScores();

    platform::Text* _scoreText = nullptr;
    float _scoreFontSize = 0.0f; // canvas units at full size
    platform::Text* _highScoreText = nullptr;
    std::vector<platform::Image*> _recentScoreBars;
    platform::Text* _recentScoresText = nullptr;
    std::function<void()> _missionCompleteQuestion;
    std::function<bool()> _rateGameDue;
};

} // namespace game
