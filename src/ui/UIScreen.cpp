#include "ui/UIScreen.h"

#include "diagnostics/Debug.h"
#include "platform/core/GameObject.h"
#include "ui/UIAnimator.h"

namespace game
{

UIAnimator* UIScreen::Animator() const
{
    return GetComponent<UIAnimator>();
}

void UIScreen::Display(bool displayUIBackground)
{
    UIAnimator* animator = Animator();
    if (animator == nullptr)
        Debug::LogWarning("UIScreen: " + Object().Name() + " has no UIAnimator; it is pushed without moving");
    if (animator != nullptr)
    {
        if (displayUIBackground)
            animator->DisplayBackgroundAnimation();
        animator->DisplayAnimation();
    }
    if (UIController* controller = UIController::Instance())
        controller->PushUI(Type());
}

void UIScreen::Hide(bool hideUIBackground)
{
    UIAnimator* animator = Animator();
    UIController* controller = UIController::Instance();
    if (hideUIBackground)
    {
        if (animator != nullptr)
            animator->HideBackgroundAnimation();
    }
    else if (controller != nullptr)
    {
        controller->SetUIBackgroundToPreviousUI();
    }
    if (animator != nullptr)
        animator->HideAnimation();
    if (controller != nullptr)
        controller->PopUI();
}

} // namespace game
