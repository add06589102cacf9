#pragma once

#include "platform/core/Component.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace platform
{
class TweenManager;
} // namespace platform

namespace game
{

// The shared contract of the small looping attention animations (scale pulses, punches, tilts,
// colour flashes, fades, sprite blinks, walks along waypoints): settings, the timed routine that
// plays one cycle after another, and the stop that puts the target back at once into the state
// captured when the component was created. A member only says what it animates, how one cycle
// goes, how long a cycle waits, and how the target is put back.
class TweenAnimator : public platform::Component
{
public:
    // Does nothing while running (it neither restarts nor shortens the cycle), nor when the
    // target is missing from the object.
    void StartAnimation();
    // Stops the routine and the running cycle and puts the target back by the next tween
    // update. Before any start it does nothing; after a stop it repeats the snap back.
    void StopAnimation();
    bool Animating() const { return _animating; }

    // Loop until stopped; false plays one cycle and then stops by itself.
    bool Repeat() const { return _repeat; }
    void SetRepeat(bool repeat) { _repeat = repeat; }
    // Start once by itself before the component's first frame.
    bool AnimateOnStart() const { return _animateOnStart; }
    void SetAnimateOnStart(bool animate) { _animateOnStart = animate; }
    // Keep animating while the game is paused: waits and tweens run on real time.
    bool AnimateOnPause() const { return _animateOnPause; }
    void SetAnimateOnPause(bool animate) { _animateOnPause = animate; }

    // Seconds from the start of one cycle to the start of the next.
    virtual float CycleWaitSeconds() const = 0;
    // Seconds waited after the start before the first cycle.
    virtual float StartDelaySeconds() const { return 0.0f; }

protected:
    void Awake() override;
    void Start() override;
    // Deactivation ends the run (the cycle stops where it is), so a later start plays again.
    void OnDisable() override;

    // Finds the target on the object and captures its source value; false when it is missing.
    virtual bool Capture() = 0;
    // Appends the tweens of one cycle, in order.
    virtual void AppendCycle(platform::Sequence& sequence) = 0;
    // Appends the tween that puts the target back (usually of length 0).
    virtual void AppendRestore(platform::Sequence& sequence) = 0;
    // Settings of the sequence as a whole (an ease over the whole timeline); none by default.
    virtual void ShapeCycle(platform::Sequence& /*sequence*/) {}

    static platform::TweenManager& Tweens();

private:
    platform::Routine Animation();
    void PlayCycle();
    // A new sequence in place of the running one, which ends without completing.
    platform::Sequence NewSequence();

    bool _repeat = true;
    bool _animateOnStart = false;
    bool _animateOnPause = false;

    bool _targetFound = false;
    bool _animating = false;
    bool _everStarted = false; // a stop before the first start does nothing
    platform::RoutineHandle _animationRoutine;
    platform::Sequence _animationSequence;
};

// The members with an ease, a start delay, a tween length and a rest between cycles.
class TimedTweenAnimator : public TweenAnimator
{
public:
    platform::Ease GetEase() const { return _ease; }
    void SetEase(platform::Ease ease) { _ease = ease; }
    float StartDelay() const { return _startDelaySeconds; }
    // Negative values are taken as 0, here and below.
    void SetStartDelay(float seconds);
    // Length of one tween of a cycle.
    float Duration() const { return _durationSeconds; }
    void SetDuration(float seconds);
    // Extra pause after a cycle before the next one.
    float NextAnimationDelay() const { return _nextAnimationDelaySeconds; }
    void SetNextAnimationDelay(float seconds);

    float StartDelaySeconds() const override { return _startDelaySeconds; }

protected:
    explicit TimedTweenAnimator(float nextAnimationDelaySeconds = 1.0f)
        : _nextAnimationDelaySeconds(nextAnimationDelaySeconds)
    {
    }

private:
    platform::Ease _ease = platform::Ease::OutSine;
    float _startDelaySeconds = 0.0f;         // real time when animating on pause, else game time
    float _durationSeconds = 0.4f;           // the same clock as the tweens
    float _nextAnimationDelaySeconds = 1.0f; // the same clock as the start delay
};

} // namespace game
