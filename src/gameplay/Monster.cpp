#include "gameplay/Monster.h"

#include "gameplay/ActiveScreen.h"
#include "gameplay/Parking.h"
#include "gameplay/PoolController.h"
#include "gameplay/WorldController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"

namespace game
{

void Monster::Setup(MonsterType monsterType, platform::Vector3 position)
{
    // A monster handed out again while an old shrink was still pending must not be taken back
    // by that shrink's end.
    platform::TweenManager::Current().Kill(_shrinkTween);
    _shrinkTween = {};
    _dying = false;

    _monsterType = monsterType;
    switch (monsterType)
    {
    case MonsterType::Easy:
        _movementSpeed = EasySpeed;
        break;
    case MonsterType::Medium:
        _movementSpeed = MediumSpeed;
        break;
    case MonsterType::Hard:
        _movementSpeed = HardSpeed;
        break;
    }
    _attackDamage = KindAttackDamage;
    Transform().SetPosition(position);
    Transform().SetLocalScale({SpawnScale, SpawnScale, 1.0f});
}

void Monster::Update()
{
    if (!ActiveScreenIs(UIController::UIType::Game))
        return;
    const WorldController* world = WorldController::Instance();
    if (world == nullptr || world->PlayerOne == nullptr)
        return;
    const platform::Vector3 toTarget = world->PlayerOne->Transform().Position() - Transform().Position();
    const platform::Vector3 direction = toTarget.Normalized();
    const float step = _movementSpeed * platform::Time::DeltaTime();
    Transform().Translate({direction.x * step, direction.y * step, 0.0f});
}

void Monster::Destroy()
{
    if (_dying)
        return;
    _dying = true;
    Transform().SetPosition(MonsterDyingPosition);
    _shrinkTween = platform::TweenManager::Current()
                       .Scale(*this, Transform(), {0.0f, 0.0f, 1.0f}, ShrinkSeconds)
                       .OnComplete([this] { ReturnToPool(); });
}

void Monster::ReturnToPool()
{
    _shrinkTween = {};
    _dying = false;
    Transform().SetPosition(ParkingPosition);
    const PoolType pool = _monsterType == MonsterType::Easy ? PoolType::Monster2 : PoolType::Monster;
    if (PoolController* pools = PoolController::Instance())
        pools->ReturnPooledObject(pool, &Object());
    else
        Object().SetActive(false);
}

void Monster::OnDisable()
{
    // Taken back by the pool mid-shrink (the field was cleared): the shrink ends here.
    platform::TweenManager::Current().Kill(_shrinkTween);
    _shrinkTween = {};
    _dying = false;
}

} // namespace game
