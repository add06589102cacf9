#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace platform
{

void Toggle::SetIsOn(bool on)
{
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on)
{
    Set(on, false);
}

void Toggle::SetCheckGraphic(Graphic* graphic)
{
    _check = graphic;
    if (_check)
        _check->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(const PointerEventData& /*eventData*/)
{
    if (IsInteractable())
        SetIsOn(!_isOn);
}

void Toggle::Set(bool on, bool notify)
{
    if (on == _isOn)
        return;
    _isOn = on;
    if (_check)
        _check->SetEnabled(on);
    if (notify)
        _onValueChanged.Invoke(on);
}

} // namespace platform
