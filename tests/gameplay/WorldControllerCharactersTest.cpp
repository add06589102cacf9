#include "WorldScene.h"

#include <gtest/gtest.h>

using test::WorldScene;

TEST(WorldController, HandsTheCharactersTheItemsSpeedAtEachStartAndRestartsThemOnEachClear)
{
    WorldScene scene;
    const int restartsAtLaunch = scene.characterRestarts;
    const std::pair<int32_t, float> games[] = {{3, 2.2f}, {0, 2.0f}, {5, 2.3f}};
    for (size_t i = 0; i < std::size(games); ++i)
    {
        SCOPED_TRACE(testing::Message() << "equipped item " << games[i].first);
        scene.Save().CurrentEquippedShopItem = games[i].first;
        scene.ShowGameAndStart();
        ASSERT_EQ(scene.characterSpeeds.size(), i + 1);
        EXPECT_NEAR(scene.characterSpeeds.back(), games[i].second, 1e-5f);
        // A new game clears the field, which puts the characters back to their start; so does each
        // return to the main menu after a game.
        EXPECT_EQ(scene.characterRestarts, restartsAtLaunch + 2 * static_cast<int>(i) + 1);
        scene.ui.controller->DisplayUIGameOver();
        scene.ui.controller->DisplayUIMainMenu();
    }
    scene.world->ClearGame();
    EXPECT_EQ(scene.characterRestarts, restartsAtLaunch + 2 * static_cast<int>(std::size(games)) + 1);
    EXPECT_EQ(scene.characterSpeeds.size(), std::size(games)) << "clearing the field sets no speed";
}
