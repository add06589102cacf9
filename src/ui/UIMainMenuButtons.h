#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform
{
class GameObject;
} // namespace platform

namespace game
{

// The main menu's more/less toggle. Sits on the container of the menu's buttons: "more" lifts the
// container to show the second row and swaps the more button for the less button; "less" brings
// the container back down to where it was.
class UIMainMenuButtons final : public platform::Component
{
public:
    // How far the toggle lifts the container, in canvas units, and how long it takes (game time).
    static constexpr float MoreButtonsLift = 150.0f;
    static constexpr float MoreButtonsSeconds = 0.5f;

    // Settings: the two toggle buttons, usually children of this object.
    void SetButtons(platform::GameObject* moreButton, platform::GameObject* lessButton);

    // Each refuses with a log line while the buttons are not set.
    void DisplayMoreButtons();
    void DisplayLessButtons();

private:
    bool ButtonsSet() const;

    platform::GameObject* _moreButton = nullptr;
    platform::GameObject* _lessButton = nullptr;
    platform::Vector3 _startingPosition{}; // the container's local position before the lift
};

} // namespace game
