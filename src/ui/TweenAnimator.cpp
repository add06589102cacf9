#include "ui/TweenAnimator.h"

#include "platform/core/Routine.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>

namespace game
{

platform::TweenManager& TweenAnimator::Tweens()
{
    return platform::TweenManager::Current();
}

void TweenAnimator::Awake()
{
    _targetFound = Capture();
}

void TweenAnimator::Start()
{
    if (_animateOnStart)
        StartAnimation();
}

void TweenAnimator::OnDisable()
{
    // The engine ends the routine with the object; without this a later start would be refused
    // as if the animation still ran. No tween is made here: the object may be on its way out.
    if (!_animating)
        return;
    StopRoutine(_animationRoutine);
    _animationSequence.Kill(false);
    _animating = false;
}

void TweenAnimator::StartAnimation()
{
    if (_animating || !_targetFound)
        return;
    // Set before the routine runs: it may reach its own stop within this call.
    _animating = true;
    _everStarted = true;
    _animationRoutine = StartRoutine(Animation());
    if (!_animationRoutine.Valid())
        _animating = false;
}

void TweenAnimator::StopAnimation()
{
    if (!_everStarted)
        return;
    StopRoutine(_animationRoutine);
    _animating = false;
    platform::Sequence restore = NewSequence();
    AppendRestore(restore);
}

platform::Sequence TweenAnimator::NewSequence()
{
    _animationSequence.Kill(false);
    _animationSequence = Tweens().CreateSequence(*this);
    _animationSequence.SetUnscaled(_animateOnPause);
    return _animationSequence;
}

void TweenAnimator::PlayCycle()
{
    platform::Sequence cycle = NewSequence();
    AppendCycle(cycle);
    ShapeCycle(cycle);
}

platform::Routine TweenAnimator::Animation()
{
    const float startDelay = StartDelaySeconds();
    if (startDelay > 0.0f)
    {
        if (_animateOnPause)
            co_await platform::WaitForSecondsRealtime{startDelay};
        else
            co_await platform::WaitForSeconds{startDelay};
    }
    do
    {
        PlayCycle();
        const float wait = CycleWaitSeconds();
        // A cycle of no length still yields the frame, so a loop of them cannot hang it.
        if (wait <= 0.0f)
            co_await platform::NextFrame{};
        else if (_animateOnPause)
            co_await platform::WaitForSecondsRealtime{wait};
        else
            co_await platform::WaitForSeconds{wait};
    } while (_repeat);
    StopAnimation();
}

void TimedTweenAnimator::SetStartDelay(float seconds)
{
    _startDelaySeconds = std::max(seconds, 0.0f);
}
void TimedTweenAnimator::SetDuration(float seconds)
{
    _durationSeconds = std::max(seconds, 0.0f);
}
void TimedTweenAnimator::SetNextAnimationDelay(float seconds)
{
    _nextAnimationDelaySeconds = std::max(seconds, 0.0f);
}

} // namespace game
