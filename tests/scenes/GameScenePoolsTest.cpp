#include "GameSceneHarness.h"
#include "gameplay/PoolController.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace
{
using game::PoolType;

std::map<PoolType, size_t> PoolSizes()
{
    std::map<PoolType, size_t> sizes;
    for (const auto& [type, pool] : game::PoolController::Instance()->Pools())
        sizes[type] = pool.PooledObjectList.size();
    return sizes;
}

// A player who always makes for the nearest point on the field and is there in one frame: it
// collects as fast as the field offers points, for as long as the test asks.
void CollectUntil(test::GameSceneHarness& scene, int score, int maxFrames)
{
    for (int frame = 0; frame < maxFrames && scene.Save().Score < score; ++frame)
    {
        const std::vector<platform::GameObject*>& items = scene.world->ItemObjectList;
        if (!items.empty())
        {
            const platform::Vector3 at = scene.PlayerOnePosition();
            const auto nearest =
                std::min_element(items.begin(), items.end(),
                                 [&](const platform::GameObject* a, const platform::GameObject* b)
                                 {
                                     return platform::Vector3::Distance(a->Transform().Position(), at) <
                                            platform::Vector3::Distance(b->Transform().Position(), at);
                                 });
            scene.world->PlayerOne->Transform().SetPosition((*nearest)->Transform().Position());
        }
        scene.Run(1);
    }
}
} // namespace

TEST(GameScenePools, ALongGameKeepsEveryPoolAsLargeAsTheFieldNeeds)
{
    test::GameSceneHarness scene;
    ASSERT_TRUE(scene.loaded);
    scene.world->SetBaseHealthAmount(1.0e9f); // the game must outlast the collecting
    scene.world->SetSpawnDelay(0.5f);         // points twice as often as in play, so a long game runs shorter
    scene.PlayFromMenu();
    ASSERT_TRUE(scene.world->GamePlaying());

    // Past the last level, so every hazard the game has spawns and goes back.
    CollectUntil(scene, 100, 20000);
    ASSERT_GE(scene.Save().Score, 100);
    const std::map<PoolType, size_t> early = PoolSizes();

    CollectUntil(scene, 1000, 100000);
    ASSERT_GE(scene.Save().Score, 1000);
    ASSERT_TRUE(scene.world->GamePlaying());
    const std::map<PoolType, size_t> late = PoolSizes();
    const int32_t itemsMade = game::PoolController::Instance()->Pool(PoolType::Item)->Amount;

    for (const auto& [type, size] : late)
    {
        SCOPED_TRACE(testing::Message() << "pool " << game::PoolTypeName(type));
        EXPECT_LE(size, early.at(type)) << "the pool grew with the points collected";
    }
    // The field never shows more than three points, and one more may wait to be displaced: the
    // copies made at start-up are enough.
    EXPECT_EQ(late.at(PoolType::Item), static_cast<size_t>(itemsMade));
}
