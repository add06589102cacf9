#include "platform/ui/Button.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace platform
{

void Button::Press()
{
    if (IsInteractable())
        _onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/)
{
    Press();
}

void Button::OnPointerDown(const PointerEventData& /*eventData*/)
{
    Release();
    if (!IsInteractable())
        return;
    Graphic* graphic = TargetGraphic() != nullptr ? TargetGraphic() : GetComponent<Image>();
    if (graphic == nullptr)
        return;
    graphic->SetPressed(true);
    _pressedGraphic = graphic->SelfRef().StaticCast<Graphic>();
}

void Button::OnPointerUp(const PointerEventData& /*eventData*/)
{
    Release();
}

void Button::OnDisable()
{
    // A button hidden while held would otherwise stay dark when it comes back.
    Release();
}

void Button::Release()
{
    if (Graphic* graphic = _pressedGraphic.Get())
        graphic->SetPressed(false);
    _pressedGraphic = {};
}

} // namespace platform
