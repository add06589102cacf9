#pragma once

#include "platform/core/Component.h"
#include "ui/UIController.h"

#include <string_view>

namespace game
{

class UIAnimator;

// The base of every screen the UI controller switches between. Display and Hide do the steps all
// screens share: move the shared background, play the screen's UIAnimator (on the same object)
// and push or pop the screen's kind; a screen adds its own work after them.
class UIScreen : public platform::Component
{
public:
    virtual UIController::UIType Type() const = 0;

    // With displayUIBackground the shared background moves in behind this screen (overlays).
    virtual void Display(bool displayUIBackground);
    // With hideUIBackground the background moves away; otherwise it goes back behind the screen
    // that was active before this one.
    virtual void Hide(bool hideUIBackground);

    UIAnimator* Animator() const;

    // Whether this screen's kind is the active one. A screen still takes taps while its hide
    // animation runs after it left the stack, so its handlers act only while it is on top.
    bool OnTop() const;
    // OnTop, with a log line naming the refused handler when it is not.
    bool ActsOnTop(std::string_view handler) const;
};

} // namespace game
