#include "gameplay/TimedAnimations.h"

#include "platform/core/Time.h"
#include "platform/render/Animator.h"

namespace game
{

void TimedAnimations::Start()
{
    animator = GetComponent<platform::Animator>();
}

void TimedAnimations::Update()
{
    Timer += platform::Time::DeltaTime();
    if (Timer > PauseTime + 1.0f)
    {
        Timer = 0.0f;
        if (animator != nullptr)
            animator->Play(StateName);
    }
}

} // namespace game
