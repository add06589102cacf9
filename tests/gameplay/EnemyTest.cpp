#include "gameplay/Enemy.h"

#include "HazardField.h"

#include <gtest/gtest.h>

using game::Enemy;
using platform::Vector3;

TEST(EnemyTest, OnlyTheBackAndForthKindPatrolsSideways)
{
    struct Case
    {
        Enemy::EnemyType kind;
        bool right;
        float expectedX; // after 0.5 s at 2 units a second from x = 1
    };
    const Case cases[] = {
        {Enemy::EnemyType::BackAndForth, true, 2.0f},
        {Enemy::EnemyType::BackAndForth, false, 0.0f},
        {Enemy::EnemyType::BackAndForthMedler, true, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " right " << c.right);
        test::HazardField field;
        Enemy& enemy = *field.Take(game::PoolType::Enemy).GetComponent<Enemy>();
        enemy.SetEnemyType(c.kind);
        enemy.SetDirectionRight(c.right);
        enemy.SetMovementSpeed(2.0f);
        enemy.Setup(Enemy::EnemyType::BackAndForthMedler, {1.0f, 3.0f, 0.0f});
        EXPECT_EQ(enemy.CurrentEnemyType(), c.kind) << "Setup only places it";

        field.Run(0.5f);
        const Vector3 at = enemy.Transform().Position();
        EXPECT_NEAR(at.x, c.expectedX, 1e-3f);
        EXPECT_FLOAT_EQ(at.y, 3.0f);
    }
}
