#include "ui/UIRectTransformDoubleScaleAnimator.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace game
{

void UIRectTransformDoubleScaleAnimator::SetFirstScaleDuration(float seconds)
{
    _firstScaleDurationSeconds = std::max(seconds, 0.0f);
}

void UIRectTransformDoubleScaleAnimator::SetSecondScaleDuration(float seconds)
{
    _secondScaleDurationSeconds = std::max(seconds, 0.0f);
}

bool UIRectTransformDoubleScaleAnimator::Capture()
{
    if (GetComponent<platform::RectTransform>() == nullptr)
        return false;
    _sourceScale = Transform().LocalScale();
    return true;
}

void UIRectTransformDoubleScaleAnimator::AppendCycle(platform::Sequence& sequence)
{
    platform::TweenManager& tweens = Tweens();
    platform::Transform& transform = Transform();
    sequence.Append(tweens.Scale(*this, transform, _animationFirstScale, _firstScaleDurationSeconds))
        .Append(tweens.Scale(*this, transform, _sourceScale, _firstScaleDurationSeconds))
        .Append(tweens.Scale(*this, transform, _animationSecondScale, _secondScaleDurationSeconds))
        .Append(tweens.Scale(*this, transform, _sourceScale, _secondScaleDurationSeconds));
}

void UIRectTransformDoubleScaleAnimator::ShapeCycle(platform::Sequence& sequence)
{
    sequence.SetEase(GetEase());
}

void UIRectTransformDoubleScaleAnimator::AppendRestore(platform::Sequence& sequence)
{
    sequence.Append(Tweens().Scale(*this, Transform(), _sourceScale, 0.0f));
}

} // namespace game
