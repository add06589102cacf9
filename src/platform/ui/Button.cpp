#include "platform/ui/Button.h"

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

} // namespace platform
