#pragma once

#include "platform/core/Component.h"

namespace platform
{

class Graphic;

// The base of the controls that take input (button, slider, toggle, drop-down, text field).
// A control takes input only while it is interactable, enabled on an active object, and every
// CanvasGroup above allows interaction.
class Selectable : public Component
{
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool IsInteractable() const;

    // The graphic that shows the control; optional.
    Graphic* TargetGraphic() const { return _targetGraphic; }
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

private:
    Graphic* _targetGraphic = nullptr;
    bool _interactable = true;
};

} // namespace platform
