#include "platform/ui/RectMask.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform
{

bool RectMask::PixelVisible(const GameObject& object, Vector2 pixel)
{
    for (const platform::Transform* t = &object.Transform(); t; t = t->Parent())
    {
        const GameObject& o = t->Object();
        const RectMask* mask = o.GetComponent<RectMask>();
        if (!mask || !mask->IsActiveAndEnabled())
            continue;
        const RectTransform* rect = o.GetComponent<RectTransform>();
        if (rect && !rect->ContainsScreenPoint(pixel))
            return false;
    }
    return true;
}

} // namespace platform
