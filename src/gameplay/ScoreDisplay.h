#pragma once

#include <cstdint>

namespace game
{

// The views of the score and the coin total. The GameController shows every change it makes
// through the one the scene registers (the game screen), so gameplay needs no screen type.
class ScoreDisplay
{
public:
    virtual ~ScoreDisplay() = default;
    virtual void ShowScore(int32_t score) = 0;
    virtual void ShowCoin(int32_t coin) = 0;
};

} // namespace game
