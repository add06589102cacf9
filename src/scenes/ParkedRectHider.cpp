#include "scenes/ParkedRectHider.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIAnimator.h"

#include <cmath>

namespace game
{
namespace
{
// No screen rests this far from its place: it is parked, or all but gone on its way in or out.
constexpr float ParkedDistance = UIAnimator::MinOffScreenDistance - 0.5f;
} // namespace

bool ParkedRectHider::Parked() const
{
    const platform::RectTransform& rect = platform::RectTransform::Of(Object());
    const platform::Vector3 scale = rect.LocalScale();
    if (scale.x == 0.0f || scale.y == 0.0f)
        return true;
    const platform::Vector2 position = rect.AnchoredPosition();
    return std::fabs(position.x) >= ParkedDistance || std::fabs(position.y) >= ParkedDistance;
}

void ParkedRectHider::Awake()
{
    _group = Object().GetComponent<platform::CanvasGroup>();
    if (_group == nullptr)
        _group = &Object().AddComponent<platform::CanvasGroup>();
    Apply();
}

void ParkedRectHider::LateUpdate()
{
    Apply();
}

void ParkedRectHider::Apply()
{
    const bool parked = Parked();
    _group->SetAlpha(parked ? 0.0f : 1.0f);
    _group->SetBlocksRaycasts(!parked);
}

} // namespace game
