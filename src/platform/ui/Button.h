#pragma once

#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform
{

// Calls its click listeners when clicked while interactable. Needs a raycast target (an Image or
// Text) on its object or below it to be hit.
class Button final : public Selectable, public IPointerClickHandler
{
public:
    UIEvent<>& OnClick() { return _onClick; }
    // As a click would: nothing happens when not interactable.
    void Press();

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    UIEvent<> _onClick;
};

} // namespace platform
