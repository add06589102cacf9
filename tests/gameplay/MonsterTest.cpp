#include "gameplay/Monster.h"

#include "HazardField.h"
#include "gameplay/WorldController.h"

#include <gtest/gtest.h>

using game::Monster;
using Kind = game::Monster::MonsterType;
using PoolType = test::HazardField::PoolType;
using platform::Vector3;

namespace
{
class MonsterTest : public testing::Test
{
protected:
    MonsterTest()
    {
        world = &field.engine.CreateObject("World").AddComponent<game::WorldController>();
        world->PlayerOne = &playerOne;
        field.Show(test::HazardField::UIType::Game);
    }

    Monster& Spawn(Kind kind, Vector3 at)
    {
        platform::GameObject& object =
            field.Take(kind == Kind::Easy ? PoolType::Monster2 : PoolType::Monster);
        Monster& monster = *object.GetComponent<Monster>();
        monster.Setup(kind, at);
        return monster;
    }

    float DistanceToPlayerOne(const Monster& monster) const
    {
        return Vector3::Distance(monster.Transform().Position(), playerOne.Transform().Position());
    }

    test::HazardField field;
    platform::GameObject& playerOne = field.engine.CreateObject("PlayerOne");
    game::WorldController* world = nullptr;
};
} // namespace

TEST_F(MonsterTest, EachKindCoversThreeUnitsAtItsOwnSpeed)
{
    struct Case
    {
        Kind kind;
        float secondsForThreeUnits;
    };
    const Case cases[] = {{Kind::Easy, 5.0f}, {Kind::Medium, 3.75f}, {Kind::Hard, 3.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind));
        Monster& monster = Spawn(c.kind, {3.0f, 0.0f, 0.0f});
        EXPECT_FLOAT_EQ(monster.MonsterAttackDamage(), 10.0f);
        EXPECT_EQ(monster.Transform().LocalScale(), Vector3(0.1f, 0.1f, 1.0f));

        // Half a second short, it is still half a second of travel away.
        field.Run(c.secondsForThreeUnits - 0.5f);
        EXPECT_NEAR(DistanceToPlayerOne(monster), 0.5f * monster.MovementSpeed(), 0.03f);
        field.Run(0.5f);
        EXPECT_LT(DistanceToPlayerOne(monster), 0.03f) << "arrived";
        monster.ReturnToPool();
    }
}

TEST_F(MonsterTest, FollowsPlayerOneWhereverItGoes)
{
    Monster& monster = Spawn(Kind::Hard, {0.0f, 3.0f, 0.0f});
    field.Run(1.0f);
    EXPECT_NEAR(monster.Transform().Position().y, 2.0f, 1e-3f);

    // The characters swap places: the monster turns towards the new place of PlayerOne.
    playerOne.Transform().SetPosition({0.0f, 5.0f, 0.0f});
    field.Run(1.0f);
    EXPECT_NEAR(monster.Transform().Position().y, 3.0f, 1e-3f);
}

TEST_F(MonsterTest, StandsStillOffTheGameScreen)
{
    Monster& monster = Spawn(Kind::Hard, {3.0f, 0.0f, 0.0f});
    field.Show(test::HazardField::UIType::Pause);
    field.Run(1.0f);
    EXPECT_EQ(monster.Transform().Position(), Vector3(3.0f, 0.0f, 0.0f));
}

TEST_F(MonsterTest, ADestroyedMonsterLeavesAtOnceAndIsPooledAfterItsShrink)
{
    struct Case
    {
        Kind kind;
        PoolType pool;
    };
    for (const Case c : {Case{Kind::Easy, PoolType::Monster2}, Case{Kind::Medium, PoolType::Monster}})
    {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind));
        Monster& monster = Spawn(c.kind, {1.0f, 1.0f, 0.0f});
        monster.Destroy();
        EXPECT_EQ(monster.Transform().Position(), Vector3(2000.0f, 2000.0f, 0.0f));

        field.Run(0.7f);
        monster.Destroy(); // a second contact while shrinking changes nothing
        EXPECT_FALSE(field.InPool(c.pool, monster.Object()));
        field.Run(0.12f);
        ASSERT_TRUE(field.InPool(c.pool, monster.Object())) << "back 0.8 s after the contact";
        EXPECT_EQ(monster.Transform().Position(), Vector3(1000.0f, 1000.0f, 0.0f));
    }
}

TEST_F(MonsterTest, AShrinkCutShortByClearingTheFieldDoesNotTakeBackTheNextMonster)
{
    Monster& monster = Spawn(Kind::Hard, {1.0f, 1.0f, 0.0f});
    monster.Destroy();
    field.Run(0.3f);
    field.pools->ReturnAllPooledObjects();
    ASSERT_TRUE(field.InPool(PoolType::Monster, monster.Object()));

    Monster& again = Spawn(Kind::Hard, {3.0f, 0.0f, 0.0f});
    ASSERT_EQ(&again, &monster);
    EXPECT_EQ(again.Transform().LocalScale(), Vector3(0.1f, 0.1f, 1.0f));
    field.Run(1.0f);
    EXPECT_FALSE(field.InPool(PoolType::Monster, again.Object()));
    EXPECT_NEAR(DistanceToPlayerOne(again), 2.0f, 1e-3f) << "still homing";
    EXPECT_EQ(again.Transform().LocalScale(), Vector3(0.1f, 0.1f, 1.0f));
}
