#pragma once

#include "ui/UIScreen.h"

namespace game
{

// The pause overlay over the game: the game clock stands still while it is up. Pausing can be
// switched off for a while (the world does so during a game's opening banner and its closing
// delay); a pause asked for meanwhile is ignored without a word. Shown and hidden only through
// the UIController.
class UIPause final : public UIScreen
{
public:
    UIController::UIType Type() const override { return UIController::UIType::Pause; }

    // Nothing at all while pausing is switched off; otherwise stops the game clock and asks the
    // ads to reload what was spent.
    void Display(bool displayUIBackground) override;
    // Runs the game clock again.
    void Hide(bool hideUIBackground) override;

    void SetPause(bool state) { _pauseEnabled = state; }
    bool PauseEnabled() const { return _pauseEnabled; }

private:
    bool _pauseEnabled = true;
};

} // namespace game
