#pragma once

#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform
{

class Graphic;

// An on/off switch flipped by a click; its check graphic is shown only while on.
class Toggle final : public Selectable, public IPointerClickHandler
{
public:
    bool IsOn() const { return _isOn; }
    // Listeners hear of real changes only.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UIEvent<bool>& OnValueChanged() { return _onValueChanged; }
    void SetCheckGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    void Set(bool on, bool notify);

    UIEvent<bool> _onValueChanged;
    Graphic* _check = nullptr;
    bool _isOn = true;
};

} // namespace platform
