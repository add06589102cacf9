#pragma once

#include <functional>

namespace platform
{
class RectTransform;
} // namespace platform

namespace game
{

// Lays out the game-over overlay (title, score, best, a bar for each of the last ten scores,
// Play again and Home) and the continue offer (title, countdown, Continue with a video, No
// thanks) on the panels of their screens, and connects them to the screens on the panels'
// parent objects. The continue offer is switched off in this game: a lost game goes straight
// to game over.
void BuildGameOverLayout(platform::RectTransform& gameOverPanel, platform::RectTransform& continuePanel,
                         std::function<void()> playAgain, std::function<void()> home);

} // namespace game
