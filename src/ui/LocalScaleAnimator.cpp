#include "ui/LocalScaleAnimator.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

namespace game
{

bool LocalScaleAnimator::Capture()
{
    if (_needsRectTransform && GetComponent<platform::RectTransform>() == nullptr)
        return false;
    _sourceScale = Transform().LocalScale();
    return true;
}

void LocalScaleAnimator::AppendCycle(platform::Sequence& sequence)
{
    const platform::Vector3 grown{_animationScale.x, _animationScale.y, _sourceScale.z};
    sequence.Append(Tweens().Scale(*this, Transform(), grown, Duration()).SetEase(GetEase()))
        .Append(Tweens().Scale(*this, Transform(), _sourceScale, Duration()).SetEase(GetEase()));
}

void LocalScaleAnimator::AppendRestore(platform::Sequence& sequence)
{
    sequence.Append(Tweens().Scale(*this, Transform(), _sourceScale, 0.0f).SetEase(GetEase()));
}

} // namespace game
