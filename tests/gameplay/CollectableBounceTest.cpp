#include "gameplay/CollectableBounce.h"

#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>
#include <string>

using game::CollectableBounce;
using Direction = game::CollectableBounce::SCALEDIRECTION;

namespace
{
constexpr float Frame = 0.02f;

class CollectableBounceTest : public testing::Test
{
protected:
    CollectableBounceTest()
    {
        collectable.Transform().SetLocalScale({2.0f, 2.0f, 3.0f});
        collectable.AddComponent<platform::CircleCollider2D>().SetIsTrigger(true);
        bounce = &collectable.AddComponent<CollectableBounce>();
    }

    platform::GameObject& AddWalker(const std::string& name, platform::Vector3 at)
    {
        platform::GameObject& walker = engine.CreateObject(name);
        walker.Transform().SetPosition(at);
        walker.AddComponent<platform::CircleCollider2D>().SetIsTrigger(true);
        walker.AddComponent<platform::Rigidbody2D>().SetGravityScale(0.0f);
        return walker;
    }

    platform::Engine engine;
    platform::GameObject& collectable = engine.CreateObject("Collectable");
    CollectableBounce* bounce = nullptr;
};
} // namespace

TEST_F(CollectableBounceTest, PulsesBetweenEightyFiveAndHundredFifteenPercent)
{
    // 0.3 s from 1 up to 1.15.
    for (int i = 0; i < 14; ++i)
        engine.Step(Frame);
    EXPECT_LT(bounce->ScaleXY, CollectableBounce::MaxScale);
    EXPECT_EQ(bounce->ScaleDirection, Direction::UP);
    engine.Step(Frame);
    engine.Step(Frame);
    EXPECT_FLOAT_EQ(bounce->ScaleXY, CollectableBounce::MaxScale);
    EXPECT_EQ(bounce->ScaleDirection, Direction::DOWN);

    engine.Step(Frame);
    EXPECT_LT(bounce->ScaleXY, CollectableBounce::MaxScale) << "shrinks after the top";

    // Down to 0.85 takes 0.6 s more, then it grows again.
    int frames = 1;
    while (bounce->ScaleDirection == Direction::DOWN && frames < 100)
    {
        engine.Step(Frame);
        ++frames;
    }
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 32);
    EXPECT_FLOAT_EQ(bounce->ScaleXY, CollectableBounce::MinScale);
    EXPECT_EQ(bounce->ScaleDirection, Direction::UP);

    const platform::Vector3 scale = collectable.Transform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 2.0f * CollectableBounce::MinScale) << "relative to the starting scale";
    EXPECT_FLOAT_EQ(scale.y, 2.0f * CollectableBounce::MinScale);
    EXPECT_FLOAT_EQ(scale.z, 3.0f) << "depth untouched";
}

TEST_F(CollectableBounceTest, OnlyThePlayerCharacterRemovesIt)
{
    AddWalker("Monster", {0.0f, 0.0f, 0.0f});
    engine.Step(Frame);
    engine.Step(Frame);
    EXPECT_FALSE(collectable.Destroyed());

    AddWalker("PlayerCharacter", {0.2f, 0.0f, 0.0f});
    engine.Step(Frame);
    engine.Step(Frame);
    EXPECT_EQ(engine.Find("Collectable"), nullptr);
}
