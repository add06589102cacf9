#include "ui/PunchScaleAnimator.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

namespace game
{

bool PunchScaleAnimator::Capture()
{
    if (_needsRectTransform && GetComponent<platform::RectTransform>() == nullptr)
        return false;
    _sourceScale = Transform().LocalScale();
    return true;
}

void PunchScaleAnimator::AppendCycle(platform::Sequence& sequence)
{
    sequence.Append(Tweens()
                        .PunchScale(*this, Transform(), _animationPunchScale, Duration(), _animationVibrato,
                                    _animationElasticity)
                        .SetEase(GetEase()));
}

void PunchScaleAnimator::AppendRestore(platform::Sequence& sequence)
{
    sequence.Append(Tweens().Scale(*this, Transform(), _sourceScale, 0.0f).SetEase(GetEase()));
}

} // namespace game
