#include "ui/UIRectTransformSizeDeltaAnimator.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

namespace game
{

bool UIRectTransformSizeDeltaAnimator::Capture()
{
    _rectTransform = GetComponent<platform::RectTransform>();
    if (_rectTransform == nullptr)
        return false;
    _sourceSizeDelta = _rectTransform->SizeDelta();
    return true;
}

platform::Tween UIRectTransformSizeDeltaAnimator::SizeDeltaTo(platform::Vector2 end, float seconds)
{
    platform::RectTransform* rect = _rectTransform;
    return Tweens()
        .To(
            *this, [rect] { return rect->SizeDelta(); },
            [rect](platform::Vector2 size) { rect->SetSizeDelta(size); }, end, seconds)
        .SetEase(GetEase());
}

void UIRectTransformSizeDeltaAnimator::AppendCycle(platform::Sequence& sequence)
{
    sequence.Append(SizeDeltaTo(_animationSizeDelta, Duration()))
        .Append(SizeDeltaTo(_sourceSizeDelta, Duration()));
}

void UIRectTransformSizeDeltaAnimator::AppendRestore(platform::Sequence& sequence)
{
    sequence.Append(SizeDeltaTo(_sourceSizeDelta, 0.0f));
}

} // namespace game
