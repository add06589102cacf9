#pragma once

namespace game
{

// Implemented by the component that animates a pop-up text taken from the Text pool and hands it
// back when the animation ends. The pool controller stops it before it takes such a text back
// itself, so no running tween touches the text once it is free again.
class PooledTextAnimation
{
public:
    virtual ~PooledTextAnimation() = default;
    virtual void StopAnimation() = 0;
};

} // namespace game
