#include "screens/UIGame.h"

#include "gameplay/GameController.h"
#include "platform/device/Culture.h"
#include "platform/ui/Text.h"

namespace game
{

void UIGame::ShowScore(int32_t score)
{
    if (_scoreText != nullptr)
        _scoreText->SetText(platform::Culture::FormatNumber(score));
}

void UIGame::ShowCoin(int32_t coin)
{
    if (_coinText != nullptr)
        _coinText->SetText(platform::Culture::FormatNumber(coin));
}

void UIGame::OnDestroy()
{
    GameController* game = GameController::Instance();
    if (game != nullptr && game->ScoreDisplay() == this)
        game->SetScoreDisplay(nullptr);
}

} // namespace game
