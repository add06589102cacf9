#include "GameSceneHarness.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

using test::GameSceneHarness;
using PlayerType = game::PlayerController::PlayerType;

TEST(GameSceneWiring, TheEquippedItemsSpeedReachesBothCharacters)
{
    const std::pair<int32_t, float> cases[] = {{0, 2.0f}, {3, 2.2f}, {6, 2.0f}, {7, 2.3f}};
    for (const auto& [item, speed] : cases)
    {
        SCOPED_TRACE(testing::Message() << "equipped item " << item);
        GameSceneHarness scene;
        scene.Save().CurrentEquippedShopItem = item;
        scene.PlayFromMenu();
        ASSERT_TRUE(scene.world->GamePlaying());
        EXPECT_NEAR(scene.Player(PlayerType::PlayerOne).MovementSpeed(), speed, 1e-5f);
        EXPECT_NEAR(scene.Player(PlayerType::PlayerTwo).MovementSpeed(), speed, 1e-5f);
    }
}

TEST(GameSceneWiring, ClearingTheFieldRestartsBothCharacters)
{
    GameSceneHarness scene;
    scene.PlayFromMenu();
    ASSERT_TRUE(scene.world->GamePlaying());
    std::vector<platform::SpriteRenderer*> sprites;
    for (const PlayerType type : {PlayerType::PlayerOne, PlayerType::PlayerTwo})
    {
        // The renderer that a hit's flash fades.
        sprites.push_back(scene.Player(type).GetComponent<platform::SpriteRenderer>());
        ASSERT_NE(sprites.back(), nullptr);
        sprites.back()->SetAlpha(0.25f);
    }
    scene.world->ClearGame();
    for (const platform::SpriteRenderer* sprite : sprites)
        EXPECT_EQ(sprite->GetColor().a, 1.0f) << sprite->Object().Name();
}
