#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform
{
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;
} // namespace platform

namespace game
{

// A patrolling enemy: the back-and-forth kind walks sideways, the other kind stands. It has a
// pool (Enemy) and a row spawner, but the game does not spawn it at present.
class Enemy final : public platform::Component
{
public:
    enum class EnemyType
    {
        BackAndForth = 0,
        BackAndForthMedler = 1,
    };

    // Only places the enemy: its kind is that of the object it was made as.
    void Setup(EnemyType enemyType, platform::Vector3 position);

    EnemyType CurrentEnemyType() const { return _enemyType; }
    void SetEnemyType(EnemyType enemyType) { _enemyType = enemyType; }
    float AttackDamage() const { return _attackDamage; }
    float MovementSpeed() const { return _movementSpeed; }
    void SetMovementSpeed(float unitsPerSecond) { _movementSpeed = unitsPerSecond; }
    bool DirectionRight() const { return _directionRight; }
    void SetDirectionRight(bool right) { _directionRight = right; }

protected:
    void Awake() override;
    void Update() override;

private:
    EnemyType _enemyType = EnemyType::BackAndForth;
    platform::SpriteRenderer* _spriteRenderer = nullptr;
    platform::Rigidbody2D* _rigidbody2D = nullptr;
    platform::BoxCollider2D* _boxCollider2D = nullptr;
    float _movementSpeed = 10.0f; // units per second
    float _attackDamage = 50.0f;
    bool _directionRight = true;
};

} // namespace game
