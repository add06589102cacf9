#pragma once

namespace game
{

// Whether a game that has just been lost is offered a continue before its game-over screen.
// The continue screen answers; the world controller asks it, through the UI controller's screen
// of kind GameContinue, when a game ends.
class GameContinueOffer
{
public:
    virtual ~GameContinueOffer() = default;

    virtual bool GameContinueOffered() const = 0;
};

} // namespace game
