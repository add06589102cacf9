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

bool UIScreen::OnTop() const
{
    const UIController* controller = UIController::Instance();
    return controller != nullptr && controller->ActiveUI() == Type();
}

bool UIScreen::ActsOnTop(std::string_view handler) const
{
    if (OnTop())
        return true;
    const UIController* controller = UIController::Instance();
    Debug::Log(std::string(UIController::Name(Type())) + ": " + std::string(handler) + " of " +
               Object().Name() + " refused while " +
               (controller != nullptr ? UIController::Name(controller->ActiveUI()) : "no screen") +
               " is on top");
    return false;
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
