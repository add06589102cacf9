#include "gameplay/Tile.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

using game::Tile;
using platform::GameObject;

namespace
{
constexpr float Frame = 0.02f;

class TileTest : public testing::Test
{
protected:
    TileTest() { platform::Log::SetConsoleEnabled(false); }
    ~TileTest() override { platform::Log::SetConsoleEnabled(true); }

    platform::SpriteRenderer& AddTile(const char* tag, float y)
    {
        GameObject& object = engine.CreateObject("Tree");
        object.SetTag(tag);
        object.Transform().SetPosition({0.3f, y, 0.0f});
        auto& renderer = object.AddComponent<platform::SpriteRenderer>();
        object.AddComponent<Tile>();
        return renderer;
    }

    platform::Engine engine;
};
} // namespace

TEST_F(TileTest, LargeTileGoesOnTheTreeLayerWellBelowThePlayer)
{
    struct Case
    {
        float tileY;
        float playerY;
        const char* layer;
    };
    const Case cases[] = {
        {0.0f, 1.5f, "TreeLayer"},   {0.0f, 1.2f, "Tileset"}, {0.0f, 1.28f, "Tileset"},
        {-3.0f, -1.0f, "TreeLayer"}, {2.0f, 0.0f, "Tileset"}, {0.0f, 1.3f, "TreeLayer"},
    };
    GameObject& player = engine.CreateObject("PlayerCharacter");
    platform::SpriteRenderer& tile = AddTile("LargeTile", 0.0f);
    engine.Step(Frame);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "tile at " << c.tileY << ", player at " << c.playerY);
        tile.Transform().SetPosition({0.3f, c.tileY, 0.0f});
        player.Transform().SetPosition({-0.2f, c.playerY, 0.0f});
        engine.Step(Frame);
        EXPECT_EQ(tile.SortingLayerName(), c.layer);
    }
}

TEST_F(TileTest, UntaggedTileAndMissingPlayerLeaveTheLayerAlone)
{
    {
        SCOPED_TRACE("no player in the scene");
        platform::SpriteRenderer& tile = AddTile("LargeTile", -5.0f);
        engine.Step(Frame);
        EXPECT_EQ(tile.SortingLayerName(), "Default");
        EXPECT_EQ(tile.GetComponent<Tile>()->PlayerTransform(), nullptr);
    }

    GameObject& player = engine.CreateObject("PlayerCharacter");
    player.Transform().SetPosition({0.0f, 3.0f, 0.0f});
    platform::SpriteRenderer& plain = AddTile("Untagged", -5.0f);
    platform::SpriteRenderer& large = AddTile("LargeTile", -5.0f);
    engine.Step(Frame);
    EXPECT_EQ(plain.SortingLayerName(), "Default") << "only large tiles are sorted";
    EXPECT_EQ(large.SortingLayerName(), "TreeLayer");

    // The player removed from the scene: the tile keeps its last layer and goes on safely.
    engine.Destroy(&player);
    engine.Step(Frame);
    large.Transform().SetPosition({0.0f, 10.0f, 0.0f});
    engine.Step(Frame);
    EXPECT_EQ(large.GetComponent<Tile>()->PlayerTransform(), nullptr);
    EXPECT_EQ(large.SortingLayerName(), "TreeLayer");
}
