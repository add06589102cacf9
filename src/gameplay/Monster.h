#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenValue.h"

namespace game
{

// A monster that appears off the field and homes in on PlayerOne, wherever it goes. Touching a
// character destroys it: it leaves the field at once, shrinks away for 0.8 s and goes back to
// its pool (Monster2 for the easy kind, Monster for the others). Spawned by the world controller.
class Monster final : public platform::Component
{
public:
    enum class MonsterType
    {
        Easy = 0,
        Medium = 1,
        Hard = 2,
    };

    // Speed (units per second) and attack damage of each kind.
    static constexpr float EasySpeed = 0.6f;
    static constexpr float MediumSpeed = 0.8f;
    static constexpr float HardSpeed = 1.0f;
    static constexpr float KindAttackDamage = 10.0f;
    static constexpr float ShrinkSeconds = 0.8f;
    // The scale a monster appears at.
    static constexpr float SpawnScale = 0.1f;

    // Sets the kind with its speed and damage and puts the monster at the world position.
    void Setup(MonsterType monsterType, platform::Vector3 position);
    // Takes the monster off the field and starts its shrink; the end of the shrink returns it to
    // its pool. A monster already shrinking is left to finish.
    void Destroy();
    void ReturnToPool();

    MonsterType CurrentMonsterType() const { return _monsterType; }
    float MovementSpeed() const { return _movementSpeed; }
    float MonsterAttackDamage() const { return _attackDamage; }
    bool Dying() const { return _dying; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    MonsterType _monsterType = MonsterType::Easy;
    float _movementSpeed = 0.5f; // units per second
    float _attackDamage = 5.0f;
    bool _dying = false;
    platform::TweenHandle _shrinkTween;
};

} // namespace game
