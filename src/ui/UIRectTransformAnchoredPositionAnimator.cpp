#include "ui/UIRectTransformAnchoredPositionAnimator.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

namespace game
{

bool UIRectTransformAnchoredPositionAnimator::Capture()
{
    _rectTransform = GetComponent<platform::RectTransform>();
    return _rectTransform != nullptr;
}

bool UIRectTransformAnchoredPositionAnimator::MarkerPosition(const platform::GameObject& marker,
                                                             platform::Vector3& position) const
{
    const auto* rect = marker.GetComponent<platform::RectTransform>();
    if (rect == nullptr)
        return false;
    position = rect->AnchoredPosition();
    return true;
}

platform::Tween UIRectTransformAnchoredPositionAnimator::MoveTo(platform::Vector3 position, float seconds)
{
    platform::RectTransform* rect = _rectTransform;
    return Tweens().To(
        *this, [rect] { return rect->AnchoredPosition(); },
        [rect](platform::Vector2 p) { rect->SetAnchoredPosition(p); }, position.XY(), seconds);
}

} // namespace game
