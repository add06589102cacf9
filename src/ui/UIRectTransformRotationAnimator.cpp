#include "ui/UIRectTransformRotationAnimator.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

namespace game
{

bool UIRectTransformRotationAnimator::Capture()
{
    if (GetComponent<platform::RectTransform>() == nullptr)
        return false;
    _sourceRotation = Transform().EulerAngles();
    return true;
}

void UIRectTransformRotationAnimator::AppendCycle(platform::Sequence& sequence)
{
    sequence.Append(Tweens().Rotate(*this, Transform(), _animationRotation, Duration()).SetEase(GetEase()))
        .Append(Tweens().Rotate(*this, Transform(), _sourceRotation, Duration()).SetEase(GetEase()));
}

void UIRectTransformRotationAnimator::AppendRestore(platform::Sequence& sequence)
{
    sequence.Append(Tweens().Rotate(*this, Transform(), _sourceRotation, 0.0f).SetEase(GetEase()));
}

} // namespace game
