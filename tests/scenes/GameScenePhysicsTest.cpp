#include "GameSceneHarness.h"
#include "gameplay/DeathRay.h"
#include "gameplay/Item.h"
#include "gameplay/Monster.h"
#include "gameplay/PoolController.h"
#include "gameplay/Row.h"
#include "gameplay/RowCluster.h"
#include "gameplay/SpikeTrap.h"

#include <cmath>
#include <functional>

namespace
{
using game::PoolType;
using test::GameSceneHarness;

// The real scene on the game screen in its opening: nothing spawns by itself, so each case puts
// exactly one object where it must meet a character, through the pools the game uses.
class GameScenePhysics : public testing::Test
{
protected:
    void SetUp() override
    {
        scene.world->SetStartGameAnimationDelay(1000.0f);
        scene.Tap("Play");
        ASSERT_EQ(scene.ActiveUI(), game::UIController::UIType::Game);
        ASSERT_FALSE(scene.world->GamePlaying());
    }

    platform::GameObject& Take(PoolType type)
    {
        platform::GameObject* object = game::PoolController::Instance()->GetPooledObject(type);
        EXPECT_NE(object, nullptr);
        object->Transform().SetParent(nullptr);
        return *object;
    }

    GameSceneHarness scene;
};

TEST_F(GameScenePhysics, CharactersMeetEveryHazardAndItemOfTheField)
{
    using Spawn = std::function<void(GameSceneHarness&, platform::GameObject & character)>;
    struct Case
    {
        const char* what;
        bool playerOne;
        Spawn spawn;
        float healthLost;
        int scoreGained;
    };
    const auto spike = [this](GameSceneHarness&, platform::GameObject& character)
    {
        platform::GameObject& trap = Take(PoolType::Spike);
        trap.Transform().SetPosition(character.Transform().Position());
        trap.SetActive(true);
        trap.GetComponent<game::SpikeTrap>()->SetTrapTimeDelay(1000.0f);
        ASSERT_EQ(trap.GetComponent<game::SpikeTrap>()->CurrentToggle(), game::SpikeTrap::ToggleType::On);
    };
    const auto monster = [this](GameSceneHarness&, platform::GameObject& character)
    {
        platform::GameObject& object = Take(PoolType::Monster2);
        object.SetActive(true);
        object.GetComponent<game::Monster>()->Setup(game::Monster::MonsterType::Easy,
                                                    character.Transform().Position());
    };
    const auto ray = [this](GameSceneHarness&, platform::GameObject& character)
    {
        platform::GameObject& object = Take(PoolType::DeathRay);
        object.SetActive(true);
        object.GetComponent<game::DeathRay>()->Setup(game::DeathRay::DirectionType::Left,
                                                     character.Transform().Position(), 1.4f);
    };
    const auto bluePoint = [](GameSceneHarness& s, platform::GameObject& character)
    {
        game::Row* row = s.world->RowClusterObjectList()
                             .back()
                             ->GetComponent<game::RowCluster>()
                             ->RowObjectList()
                             .front()
                             ->GetComponent<game::Row>();
        row->SpawnItem(game::Item::ItemType::BluePoint,
                       row->Transform().InverseTransformPoint(character.Transform().Position()));
    };
    const Case cases[] = {
        {"raised spike on PlayerOne", true, spike, 5.0f, 0},
        {"monster on PlayerOne", true, monster, 10.0f, 0},
        {"monster on PlayerTwo", false, monster, 0.0f, 0},
        {"death ray on PlayerOne", true, ray, 10.0f, 0},
        {"death ray on PlayerTwo", false, ray, 0.0f, 0},
        {"blue point on PlayerOne", true, bluePoint, 0.0f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        platform::GameObject& character = c.playerOne ? *scene.world->PlayerOne : *scene.world->PlayerTwo;
        const float health = scene.world->CurrentHealth();
        const int score = scene.Save().Score;
        const size_t liveMonsters = scene.engine.FindObjectsOfType<game::Monster>().size();
        const size_t liveRays = scene.engine.FindObjectsOfType<game::DeathRay>().size();
        c.spawn(scene, character);
        scene.Run(3);
        EXPECT_EQ(health - scene.world->CurrentHealth(), c.healthLost);
        EXPECT_EQ(scene.Save().Score - score, c.scoreGained);
        scene.Run(40); // a monster's dying and a hit's flash end before the next case
        // Whoever meets a monster or a ray takes it off the field.
        EXPECT_LE(scene.engine.FindObjectsOfType<game::Monster>().size(), liveMonsters);
        EXPECT_LE(scene.engine.FindObjectsOfType<game::DeathRay>().size(), liveRays);
    }
}

TEST_F(GameScenePhysics, BoundaryZonesStopTheCharactersOnEachSide)
{
    struct Case
    {
        platform::Vector3 position;
        bool game::WorldController::*flag;
    };
    const Case cases[] = {
        {{-2.0f, 0.0f, 0.0f}, &game::WorldController::LeftDisabled},
        {{2.0f, 0.0f, 0.0f}, &game::WorldController::RightDisabled},
        {{0.0f, 5.3f, 0.0f}, &game::WorldController::UpDisabled},
        {{0.0f, -4.3f, 0.0f}, &game::WorldController::DownDisabled},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "at " << c.position.x << ", " << c.position.y);
        scene.world->PlayerOne->Transform().SetPosition({0.0f, -0.37f, 0.0f});
        scene.Run(2);
        EXPECT_FALSE(scene.world->*c.flag);
        scene.world->PlayerOne->Transform().SetPosition(c.position);
        scene.Run(2);
        EXPECT_TRUE(scene.world->*c.flag);
    }
}

TEST_F(GameScenePhysics, DeathRaysCrossTheFieldAndLeaveByTheFarZone)
{
    // The characters stand aside so the rays meet nothing but the zones.
    scene.world->PlayerOne->Transform().SetPosition({0.0f, -3.5f, 0.0f});
    scene.world->PlayerTwo->Transform().SetPosition({0.5f, -3.5f, 0.0f});
    for (const float side : {-1.0f, 1.0f})
    {
        SCOPED_TRACE(side < 0.0f ? "from the left" : "from the right");
        platform::GameObject& ray = Take(PoolType::DeathRay);
        ray.SetActive(true);
        ray.GetComponent<game::DeathRay>()->Setup(side < 0.0f ? game::DeathRay::DirectionType::Left
                                                              : game::DeathRay::DirectionType::Right,
                                                  {side * 1.9f, 1.5f, 0.0f}, 1.4f);
        // Halfway it is still out, having left its own zone.
        scene.Run(80);
        ASSERT_TRUE(ray.ActiveSelf());
        EXPECT_LT(std::abs(ray.Transform().Position().x), 1.0f);
        // The far zone sends it back to its pool, parked off the field.
        scene.Run(150);
        EXPECT_FALSE(ray.ActiveSelf());
        EXPECT_EQ(ray.Transform().Position(), game::WorldController::ParkingPosition);
    }
}

} // namespace
