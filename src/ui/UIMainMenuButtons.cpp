#include "ui/UIMainMenuButtons.h"

#include "diagnostics/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace game
{

void UIMainMenuButtons::SetButtons(platform::GameObject* moreButton, platform::GameObject* lessButton)
{
    _moreButton = moreButton;
    _lessButton = lessButton;
}

bool UIMainMenuButtons::ButtonsSet() const
{
    if (_moreButton != nullptr && _lessButton != nullptr)
        return true;
    Debug::LogWarning("UIMainMenuButtons: the more/less buttons of " + Object().Name() + " are not set");
    return false;
}

void UIMainMenuButtons::DisplayMoreButtons()
{
    if (!ButtonsSet())
        return;
    _lessButton->SetActive(true);
    _moreButton->SetActive(false);
    platform::Transform& container = Transform();
    _startingPosition = container.LocalPosition();
    // Only the height moves: the rest of the position is left to whatever else places the buttons.
    platform::TweenManager::Current().To(
        *this, [&container] { return container.LocalPosition().y; },
        [&container](float y)
        {
            platform::Vector3 position = container.LocalPosition();
            position.y = y;
            container.SetLocalPosition(position);
        },
        _startingPosition.y + MoreButtonsLift, MoreButtonsSeconds);
}

void UIMainMenuButtons::DisplayLessButtons()
{
    if (!ButtonsSet())
        return;
    _lessButton->SetActive(false);
    _moreButton->SetActive(true);
    platform::TweenManager::Current().LocalMove(*this, Transform(), _startingPosition, MoreButtonsSeconds);
}

} // namespace game
