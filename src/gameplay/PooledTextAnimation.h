#pragma once

namespace game
{

// Implemented by the component that animates a pop-up text taken from the Text pool and hands it
// back when the animation ends. The pool controller stops it before it takes such a text back
// itself, so no running tween touches the text once it is free again.
class PooledTextAnimation
{
public:
    // The motion of one pop-up: straight up from where it was placed, or up to a random point.
    enum class AnimationType
    {
        PositionToUp = 0,
        PositionToRandomUp = 1,
    };

    virtual ~PooledTextAnimation() = default;
    virtual void StopAnimation() = 0;
    // Plays the motion and hands the text back to the Text pool when it ends. A text whose
    // component offers no motion stays where it was placed.
    virtual void StartAnimationAndPool(AnimationType /*animationType*/) {}
};

} // namespace game
