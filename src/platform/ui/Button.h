#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform
{

// Calls its click listeners when clicked while interactable. Needs a raycast target (an Image or
// Text) on its object or below it to be hit. While a pointer holds it down, its target graphic
// (or the Image on its own object) is drawn darker, so a tap shows before the click lands.
class Button final : public Selectable,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler
{
public:
    UIEvent<>& OnClick() { return _onClick; }
    // As a click would: nothing happens when not interactable.
    void Press();
    bool HeldDown() const { return _pressedGraphic.Get() != nullptr; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    void Release();

    UIEvent<> _onClick;
    Ref<Graphic> _pressedGraphic;
};

} // namespace platform
