#pragma once

namespace game
{

// What the UIController asks of the screen registered as Confirm when the back key closes the
// main menu: put the question whether to leave the game.
class QuitConfirmation
{
public:
    virtual ~QuitConfirmation() = default;
    virtual void QuitApplication() = 0;
};

} // namespace game
