#pragma once

#include "platform/core/Component.h"

namespace platform
{
class Animator;
}

namespace game
{

// Replays the animation state "PlayOnce" of its object at a fixed interval: once every
// PauseTime + 1 seconds of game time.
class TimedAnimations final : public platform::Component
{
public:
    static constexpr const char* StateName = "PlayOnce";

    platform::Animator* animator = nullptr; // found on the object before the first frame
    float Timer = 0.0f;                     // seconds since the last play
    float PauseTime = 0.0f;                 // seconds

protected:
    void Start() override;
    void Update() override;
};

} // namespace game
