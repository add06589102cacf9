#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

#include <typeinfo>

namespace platform
{

void CanvasGroup::SetAlpha(float alpha)
{
    _alpha = Mathf::Clamp01(alpha);
}

namespace
{
// Visits the enabled groups from the object upwards until one ignores its parents.
template <class Visit> void ForEachGroup(const GameObject& object, Visit&& visit)
{
    for (const Transform* t = &object.Transform(); t; t = t->Parent())
    {
        for (const auto& c : t->Object().Components())
        {
            // Compared by exact type (the class is final): every graphic asks this each frame.
            const Component& component = *c;
            if (typeid(component) != typeid(CanvasGroup))
                continue;
            const auto* group = static_cast<const CanvasGroup*>(c.get());
            if (group->Destroyed() || !group->Enabled())
                continue;
            if (!visit(*group) || group->IgnoreParentGroups())
                return;
        }
    }
}
} // namespace

float CanvasGroup::GroupAlpha(const GameObject& object)
{
    float alpha = 1.0f;
    ForEachGroup(object,
                 [&alpha](const CanvasGroup& g)
                 {
                     alpha *= g.Alpha();
                     return true;
                 });
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object)
{
    bool allowed = true;
    ForEachGroup(object,
                 [&allowed](const CanvasGroup& g)
                 {
                     allowed = g.Interactable();
                     return allowed;
                 });
    return allowed;
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject& object)
{
    bool allowed = true;
    ForEachGroup(object,
                 [&allowed](const CanvasGroup& g)
                 {
                     allowed = g.BlocksRaycasts();
                     return allowed;
                 });
    return allowed;
}

} // namespace platform
