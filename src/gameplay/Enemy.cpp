#include "gameplay/Enemy.h"

#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace game
{

void Enemy::Awake()
{
    _spriteRenderer = GetComponent<platform::SpriteRenderer>();
    _rigidbody2D = GetComponent<platform::Rigidbody2D>();
    _boxCollider2D = GetComponent<platform::BoxCollider2D>();
}

void Enemy::Setup(EnemyType /*enemyType*/, platform::Vector3 position)
{
    Transform().SetPosition(position);
}

void Enemy::Update()
{
    if (_enemyType != EnemyType::BackAndForth)
        return;
    const float step = _movementSpeed * platform::Time::DeltaTime();
    Transform().Translate({_directionRight ? step : -step, 0.0f, 0.0f});
}

} // namespace game
