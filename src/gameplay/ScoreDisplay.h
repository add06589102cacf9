#pragma once

namespace game
{

// The views of the score and the coin total. The GameController tells the one the scene registers
// (the game screen) after every change it makes to the save record's totals; the view reads the
// new total from the record and counts to it over the given game seconds (0 or less: at once).
// Gameplay needs no screen type for it.
class ScoreDisplay
{
public:
    virtual ~ScoreDisplay() = default;
    virtual void UpdateScoreText(float durationSeconds) = 0;
    virtual void UpdateCoinText(float durationSeconds) = 0;
};

} // namespace game
