#include "gameplay/DeathRay.h"

#include "HazardField.h"
#include "platform/physics/BoxCollider2D.h"

#include <gtest/gtest.h>
#include <string>

using game::DeathRay;
using Direction = game::DeathRay::DirectionType;
using platform::Vector3;

namespace
{
// A field 4 units wide with a boundary zone on each side, as the scene lays them out.
class DeathRayTest : public testing::Test
{
protected:
    DeathRayTest()
    {
        AddZone("Left Boundary", "DisableLeft", {-2.5f, 0.0f, 0.0f}, {1.0f, 10.0f});
        AddZone("Right Boundary", "DisableRight", {2.5f, 0.0f, 0.0f}, {1.0f, 10.0f});
        // An ordinary trigger inside the field that a ray passes through.
        AddZone("Item Zone", "Untagged", {0.0f, 0.0f, 0.0f}, {0.3f, 0.3f});
        field.Show(test::HazardField::UIType::Game);
    }

    void AddZone(const std::string& name, const std::string& tag, Vector3 at, platform::Vector2 size)
    {
        platform::GameObject& zone = field.engine.CreateObject(name);
        zone.SetTag(tag);
        zone.Transform().SetPosition(at);
        auto& box = zone.AddComponent<platform::BoxCollider2D>();
        box.SetIsTrigger(true);
        box.SetSize(size);
    }

    DeathRay& Spawn(Direction direction, Vector3 at, float speed)
    {
        platform::GameObject& object = field.Take(test::HazardField::PoolType::DeathRay);
        DeathRay& ray = *object.GetComponent<DeathRay>();
        ray.Setup(direction, at, speed);
        return ray;
    }

    bool Pooled(const DeathRay& ray) const
    {
        return field.InPool(test::HazardField::PoolType::DeathRay, ray.Object());
    }

    test::HazardField field;
};
} // namespace

TEST_F(DeathRayTest, TravelsAwayFromTheSideItEntersFrom)
{
    struct Case
    {
        Direction direction;
        Vector3 perSecond;
    };
    const Case cases[] = {
        {Direction::Up, {0.0f, 1.4f, 0.0f}},
        {Direction::Down, {0.0f, -1.4f, 0.0f}},
        {Direction::Left, {1.4f, 0.0f, 0.0f}},
        {Direction::Right, {-1.4f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "direction " << static_cast<int>(c.direction));
        // Well above the zones, so nothing ends the ray on its way.
        const Vector3 start{0.0f, 50.0f, 0.0f};
        DeathRay& ray = Spawn(c.direction, start, 1.4f);
        field.Run(1.0f);
        const Vector3 moved = ray.Transform().Position() - start;
        EXPECT_NEAR(moved.x, c.perSecond.x, 1e-3f);
        EXPECT_NEAR(moved.y, c.perSecond.y, 1e-3f);
        ray.Destroy();
    }
}

TEST_F(DeathRayTest, ALeftRayLeavesOnlyThroughTheFarZone)
{
    DeathRay& ray = Spawn(Direction::Left, {-2.5f, 0.7f, 0.0f}, 1.4f);
    EXPECT_TRUE(ray.Starting());

    // Out of its own zone (x > -2) after about 0.4 s, and past the trigger in the middle.
    field.Run(2.0f);
    EXPECT_FALSE(ray.Starting());
    EXPECT_FALSE(Pooled(ray)) << "leaving its own zone must not remove it";
    EXPECT_GT(ray.Transform().Position().x, 0.0f);

    // Into the right zone at x > 2 and out of it at x > 3: about 4 s after the start.
    field.Run(1.2f);
    EXPECT_FALSE(Pooled(ray)) << "still inside the far zone";
    field.Run(1.5f);
    EXPECT_TRUE(Pooled(ray));
    EXPECT_EQ(ray.Transform().Position(), Vector3(1000.0f, 1000.0f, 0.0f));
}

TEST_F(DeathRayTest, SomethingPassingThroughTheRayInItsOwnZoneDoesNotEndItEarly)
{
    DeathRay& ray = Spawn(Direction::Left, {-2.5f, 0.7f, 0.0f}, 1.4f);
    // A monster-sized trigger crossing the ray while both are still inside the left zone.
    platform::GameObject& passer = field.engine.CreateObject("Passer");
    passer.Transform().SetPosition({-2.4f, 0.7f, 0.0f});
    passer.AddComponent<platform::BoxCollider2D>().SetIsTrigger(true);
    field.Frames(2);
    passer.Transform().SetPosition({-2.4f, 30.0f, 0.0f});
    field.Frames(2);
    ASSERT_TRUE(ray.Starting()) << "still inside its own zone";

    field.Run(2.0f);
    EXPECT_FALSE(ray.Starting());
    EXPECT_FALSE(Pooled(ray)) << "its own zone is not the far one";
    field.Run(3.0f);
    EXPECT_TRUE(Pooled(ray));
}

TEST_F(DeathRayTest, ARayTakenAgainStartsAfresh)
{
    DeathRay& ray = Spawn(Direction::Right, {2.5f, 0.7f, 0.0f}, 1.4f);
    field.Run(1.0f);
    ASSERT_FALSE(ray.Starting());
    ray.Destroy();
    ASSERT_TRUE(Pooled(ray));

    DeathRay& again = Spawn(Direction::Right, {2.5f, 0.7f, 0.0f}, 1.4f);
    ASSERT_EQ(&again, &ray);
    EXPECT_TRUE(again.Starting());
    field.Run(1.0f);
    EXPECT_FALSE(Pooled(again)) << "the second crossing also ignores its own zone";
}

TEST_F(DeathRayTest, TheMainMenuRemovesEveryRayOnItsFirstFrame)
{
    DeathRay& first = Spawn(Direction::Left, {-2.5f, 0.7f, 0.0f}, 1.4f);
    DeathRay& second = Spawn(Direction::Right, {2.5f, 1.7f, 0.0f}, 1.4f);
    field.Run(0.2f);
    field.Show(test::HazardField::UIType::MainMenu);
    field.Frames(1);
    EXPECT_TRUE(Pooled(first));
    EXPECT_TRUE(Pooled(second));
}

TEST_F(DeathRayTest, DestroyingARayAlreadyInThePoolChangesNothing)
{
    // Both characters can touch one ray in the same physics step: the second Destroy finds it
    // pooled already and must leave the pool's order alone.
    DeathRay& first = Spawn(Direction::Left, {0.0f, 50.0f, 0.0f}, 1.4f);
    DeathRay& second = Spawn(Direction::Left, {0.0f, 60.0f, 0.0f}, 1.4f);
    first.Destroy();
    second.Destroy();
    first.Destroy();

    platform::GameObject* next = field.pools->GetPooledObject(test::HazardField::PoolType::DeathRay);
    EXPECT_EQ(next, &first.Object()) << "the first ray returned is handed out first";
}
