#include "WorldScene.h"
#include "gameplay/Monster.h"
#include "platform/core/Journal.h"

#include <gtest/gtest.h>

using game::PoolType;
using game::WorldController;
using test::WorldScene;
using UIType = game::UIController::UIType;

namespace
{
// The gaps between consecutive spawns, in seconds.
std::vector<double> Gaps(const std::vector<double>& times)
{
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

constexpr double Frame = WorldScene::FrameSeconds;
} // namespace

TEST(WorldController, LevelAndSpikeCapFollowTheScoreDuringPlay)
{
    struct Case
    {
        int32_t score;
        int32_t level;
        int32_t spikeCap;
    };
    // In rising order within one game, then falling: the cap only ever rises, even when the score
    // drops back into the level that sets 4.
    const Case cases[] = {{0, 0, 3},    {2, 0, 3},  {3, 1, 3},  {5, 1, 3},  {6, 2, 3},
                          {9, 2, 3},    {10, 3, 4}, {14, 3, 4}, {15, 4, 4}, {19, 4, 4},
                          {20, 5, 5},   {29, 5, 5}, {30, 6, 5}, {49, 6, 5}, {50, 7, 5},
                          {9999, 7, 5}, {12, 3, 5}, {3, 1, 5},  {-4, 1, 5}};
    WorldScene scene;
    scene.StartPlaying();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "score " << c.score);
        scene.Save().Score = c.score;
        scene.engine.Step(WorldScene::FrameSeconds);
        EXPECT_EQ(scene.world->CurrentLevelIndex(), c.level);
        EXPECT_EQ(scene.world->MaxSpikesAllowed(), c.spikeCap);
    }

    // A new game starts again from level 0 and a cap of 3.
    scene.world->StartGame();
    EXPECT_EQ(scene.world->CurrentLevelIndex(), 0);
    EXPECT_EQ(scene.world->MaxSpikesAllowed(), 3);
}

TEST(WorldController, LevelIsLeftAloneOutsidePlay)
{
    WorldScene scene;
    scene.ShowGameAndStart(); // the opening banner is still up
    scene.Save().Score = 50;
    scene.Run(1.0f);
    EXPECT_FALSE(scene.world->GamePlaying());
    EXPECT_EQ(scene.world->CurrentLevelIndex(), 0);
    EXPECT_EQ(scene.world->MaxSpikesAllowed(), 3);
}

TEST(WorldController, DefaultTimersSpawnOnTheirPeriodsOnceTheOpeningEnds)
{
    WorldScene scene;
    scene.ShowGameAndStart();
    scene.Run(1.9f);
    for (const PoolType type : {PoolType::DeathRay, PoolType::Item, PoolType::Monster2, PoolType::Spike})
        EXPECT_TRUE(scene.spawnTimes[type].empty())
            << game::PoolTypeName(type) << " spawned during the opening";

    scene.Run(0.2f);
    ASSERT_TRUE(scene.world->GamePlaying());
    const double start = scene.spawnTimes[PoolType::Spike].at(0);
    EXPECT_NEAR(start, 2.0, 2 * Frame) << "play starts after the two-second banner";
    scene.Run(20.0f);

    // Items, monsters and traps come on the first frame of play, the first death ray 1.5 s later.
    EXPECT_DOUBLE_EQ(scene.spawnTimes[PoolType::Item].at(0), start);
    EXPECT_DOUBLE_EQ(scene.spawnTimes[PoolType::Monster2].at(0), start);
    EXPECT_NEAR(scene.spawnTimes[PoolType::DeathRay].at(0) - start, 1.5, 2 * Frame);
    EXPECT_TRUE(scene.spawnTimes[PoolType::Monster].empty()) << "level 0 has only easy monsters";

    struct Period
    {
        PoolType type;
        double min;
        double max;
    };
    // Two frames of slack above each range: a countdown spawns on the frame after it runs out, and
    // 0.02 s steps summed in floats may need one step more to get there.
    const Period periods[] = {{PoolType::DeathRay, 1.0, 2.0 + 2 * Frame},
                              {PoolType::Item, 0.8, 1.1 + 2 * Frame},
                              {PoolType::Monster2, 1.8, 1.8 + 2 * Frame},
                              {PoolType::Spike, 2.0, 2.0 + 2 * Frame}};
    for (const Period& p : periods)
    {
        SCOPED_TRACE(game::PoolTypeName(p.type));
        const std::vector<double> gaps = Gaps(scene.spawnTimes[p.type]);
        ASSERT_GE(gaps.size(), 8u);
        for (const double gap : gaps)
        {
            EXPECT_GE(gap, p.min - 1e-4);
            EXPECT_LE(gap, p.max + 1e-4);
        }
    }
    EXPECT_LE(scene.world->SpikesSpawnedObjectList().size(), 3u);
    EXPECT_LE(scene.world->ItemObjectList.size(), 3u);
}

TEST(WorldController, FourthTrapParksTheFirstInTheSameCall)
{
    WorldScene scene;
    scene.StartPlaying();
    scene.world->ClearGame();
    for (int i = 0; i < 3; ++i)
        scene.world->SpawnSpikeTrap();
    ASSERT_EQ(scene.world->SpikesSpawnedObjectList().size(), 3u);
    platform::GameObject* first = scene.world->SpikesSpawnedObjectList().front();
    platform::GameObject* second = scene.world->SpikesSpawnedObjectList()[1];
    EXPECT_EQ(first->Transform().Parent(), scene.spikeContainer);

    scene.world->SpawnSpikeTrap();
    ASSERT_EQ(scene.world->SpikesSpawnedObjectList().size(), 3u);
    EXPECT_EQ(scene.world->SpikesSpawnedObjectList().front(), second);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Transform().Parent(), scene.Container(PoolType::Spike));
    EXPECT_EQ(first->Transform().Position(), WorldController::ParkingPosition);
    for (platform::GameObject* live : scene.world->SpikesSpawnedObjectList())
    {
        EXPECT_TRUE(live->ActiveInHierarchy());
        EXPECT_NE(live->Transform().Position(), WorldController::ParkingPosition);
    }

    // At a cap of 4 the fifth live trap is the one too many.
    scene.Save().Score = 10;
    scene.engine.Step(WorldScene::FrameSeconds);
    scene.world->ClearGame();
    scene.Save().Score = 10;
    scene.engine.Step(WorldScene::FrameSeconds);
    ASSERT_EQ(scene.world->MaxSpikesAllowed(), 4);
    const size_t before = scene.world->SpikesSpawnedObjectList().size();
    for (size_t i = before; i < 5; ++i)
        scene.world->SpawnSpikeTrap();
    EXPECT_EQ(scene.world->SpikesSpawnedObjectList().size(), 4u);
}

TEST(WorldController, PoolSomeSpikeReturnsTheTrapWhereItStands)
{
    WorldScene scene;
    scene.StartPlaying();
    scene.world->ClearGame();
    scene.world->SpawnSpikeTrap();
    scene.world->SpawnSpikeTrap();
    platform::GameObject* stepped = scene.world->SpikesSpawnedObjectList().back();
    const platform::Vector3 where = stepped->Transform().Position();
    scene.world->PoolSomeSpike(stepped);
    EXPECT_EQ(scene.world->SpikesSpawnedObjectList().size(), 1u);
    EXPECT_FALSE(stepped->ActiveSelf());
    EXPECT_EQ(stepped->Transform().Parent(), scene.Container(PoolType::Spike));
    EXPECT_EQ(stepped->Transform().Position(), where);
}

TEST(WorldController, EquippedItemSetsHealthAndSpeedForTheGame)
{
    struct Case
    {
        int32_t item;
        float health;
        float speed;
    };
    const Case cases[] = {{0, 100.0f, 2.0f}, {1, 100.0f, 2.1f}, {2, 105.0f, 2.0f}, {3, 100.0f, 2.2f},
                          {4, 110.0f, 2.0f}, {5, 100.0f, 2.3f}, {6, 115.0f, 2.0f}, {7, 100.0f, 2.3f},
                          {8, 120.0f, 2.0f}, {9, 100.0f, 2.0f}, {49, 100.0f, 2.0f}};
    WorldScene scene;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "equipped item " << c.item);
        scene.Save().CurrentEquippedShopItem = c.item;
        scene.ShowGameAndStart();
        EXPECT_NEAR(scene.world->CurrentHealth(), c.health, 1e-3f);
        EXPECT_NEAR(scene.world->NewPlayerHealthMax(), c.health, 1e-3f);
        EXPECT_NEAR(scene.world->MovementSpeed(), c.speed, 1e-5f);
        EXPECT_FLOAT_EQ(scene.healthBar->FillAmount(), 1.0f);
        EXPECT_EQ(scene.healthText->GetText(), std::to_string(static_cast<int>(c.health)));
    }
}

TEST(WorldController, HitsLowerHealthToWholeNumbersWhileTheBarIsExact)
{
    WorldScene scene;
    scene.Save().CurrentEquippedShopItem = 8;
    scene.StartPlaying();
    scene.world->TakeDamage(10.0f);
    EXPECT_FLOAT_EQ(scene.world->CurrentHealth(), 110.0f);
    EXPECT_EQ(scene.healthText->GetText(), "110");
    EXPECT_FLOAT_EQ(scene.healthBar->FillAmount(), 110.0f / 120.0f);

    // The next game at the plain item starts full at 100 and base speed.
    scene.Save().CurrentEquippedShopItem = 0;
    scene.StartPlaying();
    EXPECT_FLOAT_EQ(scene.world->CurrentHealth(), 100.0f);
    EXPECT_FLOAT_EQ(scene.healthBar->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(scene.world->MovementSpeed(), 2.0f);

    scene.world->TakeDamage(2.5f);
    EXPECT_EQ(scene.healthText->GetText(), "97");
    EXPECT_FLOAT_EQ(scene.world->CurrentHealth(), 97.0f);
    EXPECT_FLOAT_EQ(scene.healthBar->FillAmount(), 0.975f);

    scene.world->TakeDeathRayDamage();
    EXPECT_FLOAT_EQ(scene.world->CurrentHealth(), 87.0f);
    EXPECT_TRUE(scene.world->GamePlaying());

    // Health never goes below 0.
    scene.world->TakeDamage(500.0f);
    EXPECT_FLOAT_EQ(scene.world->CurrentHealth(), 0.0f);
    EXPECT_EQ(scene.healthText->GetText(), "0");
    EXPECT_FLOAT_EQ(scene.healthBar->FillAmount(), 0.0f);
}

TEST(WorldController, HealingStopsAtTheRegenerationLimit)
{
    WorldScene scene;
    scene.StartPlaying();
    platform::Journal::Clear();
    scene.world->TakeDamage(61.0f); // 39
    scene.world->SetHealAmount(0.5f);
    scene.world->Heal();
    EXPECT_FLOAT_EQ(scene.world->CurrentHealth(), 39.5f);
    const std::deque<std::string> sounds = {"sound Hit", "sound Heal"};
    EXPECT_EQ(platform::Journal::Entries(), sounds);
    EXPECT_EQ(scene.healthText->GetText(), "39.5");

    scene.world->SetHealAmount(1.0f);
    scene.world->Heal();
    EXPECT_FLOAT_EQ(scene.world->CurrentHealth(), 40.0f);
    scene.world->Heal();
    EXPECT_FLOAT_EQ(scene.world->CurrentHealth(), 40.0f);
    EXPECT_FLOAT_EQ(scene.healthBar->FillAmount(), 0.4f);

    // Above the limit a heal takes nothing away.
    scene.StartPlaying();
    scene.world->Heal();
    EXPECT_FLOAT_EQ(scene.world->CurrentHealth(), 100.0f);
}

TEST(WorldController, FatalHitShowsGameOverAfterTheDelay)
{
    struct Case
    {
        float delaySeconds;
        float stillPlayingAfterSeconds; // < 0: game over in the same call
    };
    const Case cases[] = {{0.0f, -1.0f}, {-1.0f, -1.0f}, {1.0f, 0.96f}, {3.0f, 2.96f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "delay " << c.delaySeconds);
        WorldScene scene;
        scene.world->SetGameOverAnimationDelay(c.delaySeconds);
        scene.StartPlaying();
        scene.world->TakeDamage(100.0f);
        if (c.stillPlayingAfterSeconds < 0.0f)
        {
            EXPECT_EQ(scene.ui.controller->ActiveUI(), UIType::GameOver);
            EXPECT_FALSE(scene.world->GamePlaying());
            continue;
        }
        size_t spawnsBefore = 0;
        for (const auto& [type, times] : scene.spawnTimes)
            spawnsBefore += times.size();
        scene.Run(c.stillPlayingAfterSeconds);
        size_t spawnsAfter = 0;
        for (const auto& [type, times] : scene.spawnTimes)
            spawnsAfter += times.size();
        EXPECT_EQ(scene.ui.controller->ActiveUI(), UIType::Game);
        EXPECT_TRUE(scene.world->GamePlaying());
        EXPECT_TRUE(scene.world->GameOverAnimating());
        if (c.stillPlayingAfterSeconds > 2.0f) // longer than any spawn period
        {
            EXPECT_GT(spawnsAfter, spawnsBefore) << "the field keeps running";
        }

        scene.world->TakeDamage(10.0f); // a second fatal hit starts nothing new
        scene.Run(0.06f);
        EXPECT_EQ(scene.ui.controller->ActiveUI(), UIType::GameOver);
        EXPECT_FALSE(scene.world->GamePlaying());
        EXPECT_FALSE(scene.world->GameOverAnimating());
    }
}

TEST(WorldController, NewGameDuringTheClosingDelayIsNotEndedByIt)
{
    WorldScene scene;
    scene.world->SetGameOverAnimationDelay(1.0f);
    scene.StartPlaying();
    scene.world->TakeDamage(100.0f);
    scene.Run(0.5f);
    scene.world->StartGame();
    scene.Run(3.0f);
    EXPECT_EQ(scene.ui.controller->ActiveUI(), UIType::Game);
    EXPECT_TRUE(scene.world->GamePlaying());
    EXPECT_FLOAT_EQ(scene.world->CurrentHealth(), 100.0f);
}

TEST(WorldController, PausingIsOffForTheOpeningAndTheClosingDelayAndNeverStaysOff)
{
    using Switches = std::vector<bool>;
    WorldScene scene;
    scene.world->SetGameOverAnimationDelay(1.0f);
    scene.ShowGameAndStart();
    EXPECT_EQ(scene.pauseSwitches, Switches{false}) << "from the start of the opening banner";
    scene.Run(1.9f);
    EXPECT_EQ(scene.pauseSwitches, Switches{false});
    scene.Run(0.2f);
    ASSERT_TRUE(scene.world->GamePlaying());
    EXPECT_EQ(scene.pauseSwitches, (Switches{false, true}));

    scene.world->TakeDamage(100.0f);
    EXPECT_EQ(scene.pauseSwitches, (Switches{false, true, false})) << "for the closing delay";
    scene.Run(1.1f);
    EXPECT_EQ(scene.ui.controller->ActiveUI(), UIType::GameOver);
    EXPECT_EQ(scene.pauseSwitches, (Switches{false, true, false, true}));

    // A new game cut into a closing delay: the closing routine stops, and pausing comes back
    // before the new opening switches it off again.
    scene.ShowGameAndStart();
    scene.Run(2.1f);
    ASSERT_TRUE(scene.world->GamePlaying());
    scene.world->TakeDamage(100.0f);
    ASSERT_TRUE(scene.world->GameOverAnimating());
    scene.pauseSwitches.clear();
    scene.world->StartGame();
    EXPECT_EQ(scene.pauseSwitches, (Switches{true, false}));
    scene.Run(2.1f);
    EXPECT_EQ(scene.pauseSwitches, (Switches{true, false, true}));
}

TEST(WorldController, PausedGameAdvancesNothing)
{
    WorldScene scene;
    scene.ShowGameAndStart();
    game::GameController::Instance()->PauseGame();
    scene.Run(5.0f);
    EXPECT_FALSE(scene.world->GamePlaying()) << "the opening waits on game time";

    game::GameController::Instance()->ResumeGame();
    scene.Run(2.1f);
    ASSERT_TRUE(scene.world->GamePlaying());
    std::map<PoolType, size_t> counts;
    for (auto& [type, times] : scene.spawnTimes)
        counts[type] = times.size();

    game::GameController::Instance()->PauseGame();
    scene.Run(10.0f);
    for (auto& [type, times] : scene.spawnTimes)
        EXPECT_EQ(times.size(), counts[type]) << game::PoolTypeName(type) << " spawned while paused";

    game::GameController::Instance()->ResumeGame();
    scene.Run(2.5f);
    EXPECT_GT(scene.spawnTimes[PoolType::Spike].size(), counts[PoolType::Spike]);
}

TEST(WorldController, OpeningBannerGrowsThenRestsOffTheField)
{
    WorldScene scene;
    platform::GameObject* banner = scene.engine.Find("StartBanner");
    ASSERT_NE(banner, nullptr);
    scene.ShowGameAndStart();
    EXPECT_TRUE(scene.world->StartGameAnimating());
    scene.Run(1.0f);
    EXPECT_EQ(banner->Transform().Position(), platform::Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_GT(banner->Transform().LocalScale().x, 1.0f);
    scene.Run(1.1f);
    EXPECT_TRUE(scene.world->GamePlaying());
    EXPECT_FALSE(scene.world->StartGameAnimating());
    scene.Run(0.2f);
    EXPECT_EQ(banner->Transform().Position(), WorldController::ParkingPosition);
    EXPECT_EQ(banner->Transform().LocalScale(), platform::Vector3(2.0f, 2.0f, 2.0f));

    // Without a banner time, play starts at once.
    scene.world->SetStartGameAnimationDelay(0.0f);
    scene.world->StartGame();
    EXPECT_TRUE(scene.world->GamePlaying());
}

TEST(WorldController, MainMenuPutsTheCharactersInPlaceAndHidesTheControls)
{
    WorldScene scene;
    scene.StartPlaying();
    scene.playerOne->Transform().SetPosition({1.0f, 1.0f, 0.0f});
    scene.world->TakeDamage(100.0f);
    ASSERT_EQ(scene.ui.controller->ActiveUI(), UIType::GameOver);
    EXPECT_FALSE(scene.touchControls->ActiveSelf()) << "hidden at game over";
    scene.touchControls->SetActive(true);
    scene.ui.controller->DisplayUIMainMenu();
    scene.engine.Step(WorldScene::FrameSeconds);
    ASSERT_EQ(scene.ui.controller->ActiveUI(), UIType::MainMenu);
    EXPECT_EQ(scene.playerOne->Transform().Position(), platform::Vector3(0.0f, -0.33f, 0.0f));
    EXPECT_EQ(scene.playerTwo->Transform().Position(), platform::Vector3(0.0f, 0.67f, 0.0f));
    EXPECT_FALSE(scene.touchControls->ActiveSelf());
}

TEST(WorldController, MarkerChoiceReachesTheLastEntryOnlyOnAnExactDraw)
{
    platform::Random::Shared().Seed(7);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(WorldController::MarkerIndex(1), 0);
    int firsts = 0;
    for (int i = 0; i < 2000; ++i)
    {
        const int index = WorldController::MarkerIndex(2);
        ASSERT_TRUE(index == 0 || index == 1);
        firsts += index == 0 ? 1 : 0;
    }
    EXPECT_GE(firsts, 1995) << "of two markers, practically always the first";
    int seen[4] = {};
    for (int i = 0; i < 4000; ++i)
        ++seen[WorldController::MarkerIndex(4)];
    EXPECT_GT(seen[0], 1000);
    EXPECT_GT(seen[2], 1000);
    EXPECT_LT(seen[3], 10);
    EXPECT_EQ(WorldController::MarkerIndex(0), -1);
}

TEST(WorldController, SpawnedMonstersAreSetUpAsTheKindTheirPoolHolds)
{
    WorldScene scene;
    scene.StartPlaying();
    scene.Save().Score = 50; // level 7: every kind has weight
    scene.engine.Step(WorldScene::FrameSeconds);
    ASSERT_EQ(scene.world->CurrentLevelIndex(), 7);
    const platform::GameObject* containerObject = scene.engine.Find("Monsters");
    ASSERT_NE(containerObject, nullptr);
    const platform::Transform* container = &containerObject->Transform();

    int seen[3] = {};
    for (int i = 0; i < 200; ++i)
    {
        SCOPED_TRACE(testing::Message() << "spawn " << i);
        const int before = container->ChildCount();
        const size_t easyBefore = scene.spawnTimes[PoolType::Monster2].size();
        scene.world->SpawnMonster();
        const bool fromEasyPool = scene.spawnTimes[PoolType::Monster2].size() > easyBefore;
        ASSERT_EQ(container->ChildCount(), before + 1);
        const platform::GameObject& object = container->Child(before)->Object();
        const game::Monster* monster = object.GetComponent<game::Monster>();
        ASSERT_NE(monster, nullptr);
        const int kind = static_cast<int>(monster->CurrentMonsterType());
        ++seen[kind];
        // The easy kind lives in its own pool; the medium and hard kinds share the other.
        EXPECT_EQ(fromEasyPool, kind == 0);
        EXPECT_TRUE(object.ActiveInHierarchy());
        EXPECT_NEAR(object.Transform().Position().Magnitude(), 3.0f, 1e-4f);
        EXPECT_EQ(object.Transform().LocalScale(), platform::Vector3(0.1f, 0.1f, 1.0f));
        const float speeds[] = {game::Monster::EasySpeed, game::Monster::MediumSpeed,
                                game::Monster::HardSpeed};
        EXPECT_FLOAT_EQ(monster->MovementSpeed(), speeds[kind]);
    }
    for (int kind = 0; kind < 3; ++kind)
        EXPECT_GT(seen[kind], 10) << "kind " << kind;
}

TEST(WorldController, MonsterKindsAreDrawnWithTheWeightsOfTheLevel)
{
    struct Case
    {
        int32_t score;
        int32_t level;
        float easy;
        float medium;
        float hard;
    };
    const Case cases[] = {
        {0, 0, 1.0f, 0.0f, 0.0f},   {3, 1, 0.95f, 0.05f, 0.0f},  {6, 2, 0.9f, 0.1f, 0.0f},
        {10, 3, 0.8f, 0.2f, 0.05f}, {15, 4, 0.8f, 0.15f, 0.05f}, {20, 5, 0.7f, 0.2f, 0.1f},
        {30, 6, 0.5f, 0.3f, 0.2f},  {50, 7, 0.5f, 0.15f, 0.35f},
    };
    WorldScene scene;
    scene.StartPlaying();
    constexpr int Draws = 20000;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "score " << c.score);
        scene.Save().Score = c.score;
        scene.engine.Step(WorldScene::FrameSeconds);
        ASSERT_EQ(scene.world->CurrentLevelIndex(), c.level);

        int seen[3] = {};
        for (int i = 0; i < Draws; ++i)
            ++seen[static_cast<int>(scene.world->MonsterTypeAI())];
        const float weights[] = {c.easy, c.medium, c.hard};
        const float sum = c.easy + c.medium + c.hard;
        for (int kind = 0; kind < 3; ++kind)
        {
            const double share = static_cast<double>(seen[kind]) / Draws;
            if (weights[kind] == 0.0f)
                EXPECT_EQ(seen[kind], 0) << "kind " << kind << " has no weight";
            else
                EXPECT_NEAR(share, weights[kind] / sum, 0.015) << "kind " << kind;
        }
    }
}
