#include "gameplay/FloatingText.h"

#include "gameplay/ActiveScreen.h"
#include "gameplay/Parking.h"
#include "gameplay/PoolController.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"

namespace game
{

void FloatingText::OnEnable()
{
    _destroyTimer = _destroyDelay;
    _destroyStarted = false;
}

void FloatingText::Update()
{
    if (!ActiveScreenIs(UIController::UIType::Game))
        return;
    _destroyTimer -= platform::Time::DeltaTime();
    if (_destroyTimer <= 0.0f && !_destroyStarted)
    {
        _destroyStarted = true;
        Destroy();
    }
}

void FloatingText::OnDisable()
{
    // Taken back by the pool in the middle of its shrink (the field was cleared): the shrink
    // must not finish later and hand back a text that is showing again, nor leave it tiny.
    platform::TweenManager& tweens = platform::TweenManager::Current();
    if (tweens.IsActive(_shrinkTween))
    {
        tweens.Kill(_shrinkTween);
        const float s = PooledScale;
        Transform().SetLocalScale({s, s, s});
    }
    _shrinkTween = {};
}

void FloatingText::Destroy()
{
    platform::TweenManager& tweens = platform::TweenManager::Current();
    tweens.Kill(_shrinkTween);
    _shrinkTween = tweens.Scale(*this, Transform(), {0.0f, 0.0f, 0.0f}, ShrinkSeconds)
                       .OnComplete([this] { ReturnToPool(); });
}

void FloatingText::ReturnToPool()
{
    _shrinkTween = {};
    Transform().SetPosition(ParkingPosition);
    const float s = PooledScale;
    Transform().SetLocalScale({s, s, s});

    PoolType pool = PoolType::FloatingTextScore;
    switch (_floatingTextType)
    {
    case FloatingTextType::Score:
        pool = PoolType::FloatingTextScore;
        break;
    case FloatingTextType::Coin:
        pool = PoolType::FloatingTextCoin;
        break;
    case FloatingTextType::Health:
        // Nothing takes from the health pool; a health text shown all the same goes back to its
        // own pool rather than staying parked and active for ever.
        pool = PoolType::FloatingTextHealth;
        break;
    }
    if (PoolController* pools = PoolController::Instance())
        pools->ReturnPooledObject(pool, &Object());
    else
        Object().SetActive(false);
}

} // namespace game
