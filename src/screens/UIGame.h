#pragma once

#include "gameplay/ScoreDisplay.h"
#include "ui/UIScreen.h"

namespace platform
{
class Text;
} // namespace platform

namespace game
{

// The in-game HUD: score, coins, health and the pause button over the field. Shown and hidden only through
// the UIController. Shows the score and the coin total as the GameController changes them.
class UIGame final : public UIScreen, public ScoreDisplay
{
public:
    UIController::UIType Type() const override { return UIController::UIType::Game; }

    // Settings: the labels of the two totals; either may be missing.
    void SetScoreText(platform::Text* text) { _scoreText = text; }
    void SetCoinText(platform::Text* text) { _coinText = text; }

    // With the current locale's group separators, e.g. 1,234.
    void ShowScore(int32_t score) override;
    void ShowCoin(int32_t coin) override;

protected:
    // Stops the GameController from showing totals on a screen that is gone.
    void OnDestroy() override;

private:
    platform::Text* _scoreText = nullptr;
    platform::Text* _coinText = nullptr;
};

} // namespace game
