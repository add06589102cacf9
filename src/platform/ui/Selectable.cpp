#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform
{

bool Selectable::IsInteractable() const
{
    return _interactable && IsActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(Object());
}

} // namespace platform
