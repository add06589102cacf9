#include "WorldScene.h"
#include "gameplay/Item.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/AssetController.h"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::PoolType;
using game::Row;
using game::RowCluster;
using game::WorldController;
using test::WorldScene;

namespace
{
RowCluster& NewestCluster(const WorldScene& scene)
{
    return *scene.world->RowClusterObjectList().back()->GetComponent<RowCluster>();
}
} // namespace

TEST(RowCluster, AllPointsLaysOutNineRowsOneUnitApart)
{
    WorldScene scene;
    scene.world->ClearGame();
    ASSERT_EQ(scene.world->RowClusterObjectList().size(), 1u);
    const RowCluster& cluster = NewestCluster(scene);
    ASSERT_EQ(cluster.RowObjectList().size(), 9u);
    for (size_t i = 0; i < 9; ++i)
    {
        const platform::GameObject* row = cluster.RowObjectList()[i];
        SCOPED_TRACE(testing::Message() << "row " << i);
        EXPECT_EQ(row->Transform().Parent(), &cluster.Transform());
        EXPECT_EQ(row->Transform().LocalPosition(),
                  platform::Vector3(0.0f, -3.5f + static_cast<float>(i), 0.0f));
        EXPECT_TRUE(row->ActiveInHierarchy());
        EXPECT_NE(row->GetComponent<Row>(), nullptr);
    }
}

// Each row draws a grass strip that spans the walkable field (2.8 units) and one row's height, so the
// strips of a cluster meet edge to edge, behind the characters and items.
TEST(RowCluster, RowsDrawAsGrassStripsBehindTheField)
{
    WorldScene scene;
    scene.world->ClearGame();
    const RowCluster& cluster = NewestCluster(scene);
    ASSERT_EQ(cluster.RowObjectList().size(), 9u);
    const platform::Renderer renderer;
    const std::vector<std::string>& layers = renderer.SortingLayers();
    const auto layerIndex = [&layers](const std::string& name)
    { return std::find(layers.begin(), layers.end(), name) - layers.begin(); };
    for (size_t i = 0; i < cluster.RowObjectList().size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "row " << i);
        const platform::GameObject* row = cluster.RowObjectList()[i];
        const auto* strip = row->GetComponent<platform::SpriteRenderer>();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->SpriteFile(), "row_tile.svg");
        EXPECT_TRUE(strip->Enabled());
        const platform::Vector3 scale = row->Transform().LossyScale();
        EXPECT_NEAR(strip->Size().x * scale.x, 2.8f, 1e-4f);
        EXPECT_NEAR(strip->Size().y * scale.y, 1.0f, 1e-4f);
        ASSERT_LT(layerIndex(strip->SortingLayerName()), static_cast<std::ptrdiff_t>(layers.size()));
        EXPECT_LT(layerIndex(strip->SortingLayerName()), layerIndex("Field"));
        EXPECT_GT(layerIndex(strip->SortingLayerName()), layerIndex("Default"));
    }
}

TEST(RowCluster, OtherKindsLayOutNoRows)
{
    for (const auto type :
         {WorldController::RowClusterType::OneEnemy, WorldController::RowClusterType::TwoEnemy})
    {
        SCOPED_TRACE(static_cast<int>(type));
        WorldScene scene;
        platform::GameObject* object = scene.poolController->GetPooledObject(PoolType::RowCluster);
        ASSERT_NE(object, nullptr);
        object->Transform().SetParent(nullptr);
        object->SetActive(true);
        RowCluster& cluster = *object->GetComponent<RowCluster>();
        cluster.Setup(type);
        EXPECT_TRUE(cluster.RowObjectList().empty());
        EXPECT_EQ(cluster.Transform().ChildCount(), 0);
    }
}

TEST(RowCluster, EleventhClusterRetiresTheOldest)
{
    WorldScene scene;
    scene.world->ClearGame();
    platform::GameObject* oldest = scene.world->RowClusterObjectList().front();
    const std::vector<platform::GameObject*> oldestRows = NewestCluster(scene).RowObjectList();
    for (int i = 1; i < 10; ++i)
        scene.world->SpawnRowCluster();
    ASSERT_EQ(scene.world->RowClusterObjectList().size(), 10u);
    EXPECT_TRUE(oldest->ActiveSelf());

    scene.world->SpawnRowCluster();
    const auto& live = scene.world->RowClusterObjectList();
    ASSERT_EQ(live.size(), 10u);
    EXPECT_EQ(std::find(live.begin(), live.end(), oldest), live.end());
    EXPECT_FALSE(oldest->ActiveSelf());
    EXPECT_EQ(oldest->Transform().Parent(), scene.Container(PoolType::RowCluster));
    EXPECT_EQ(oldest->Transform().Position(), WorldController::ParkingPosition);
    EXPECT_TRUE(oldest->GetComponent<RowCluster>()->RowObjectList().empty());
    for (const platform::GameObject* row : oldestRows)
    {
        EXPECT_FALSE(row->ActiveSelf());
        EXPECT_EQ(row->Transform().Parent(), scene.Container(PoolType::Row));
    }
    // Each cluster stands nine units above the one before it.
    for (size_t i = 0; i < live.size(); ++i)
        EXPECT_FLOAT_EQ(live[i]->Transform().Position().y, 9.0f * static_cast<float>(i + 1));

    // Clearing the field leaves one cluster of nine rows at the bottom again.
    scene.world->ClearGame();
    ASSERT_EQ(scene.world->RowClusterObjectList().size(), 1u);
    EXPECT_FLOAT_EQ(scene.world->RowClusterObjectList().front()->Transform().Position().y, 0.0f);
    EXPECT_EQ(NewestCluster(scene).RowObjectList().size(), 9u);
}

TEST(Row, SpawnPointsAreFixedAndItemsLandOnThem)
{
    WorldScene scene;
    scene.world->ClearGame();
    Row& row = *NewestCluster(scene).RowObjectList()[4]->GetComponent<Row>();
    const std::vector<platform::Vector3> expected = {
        {-0.1f, 0.02f, 0.0f}, {-0.03f, 0.02f, 0.0f}, {0.045f, 0.02f, 0.0f}, {0.11f, 0.02f, 0.0f}};
    ASSERT_EQ(row.PointItemSpawnVectorList(), expected);
    for (int tile = 0; tile < Row::SpawnPointCount; ++tile)
    {
        SCOPED_TRACE(testing::Message() << "tile " << tile);
        row.SpawnItem(tile);
        const platform::GameObject* item = row.ItemObjectList().back();
        EXPECT_EQ(item->Transform().Parent(), &row.Transform());
        EXPECT_EQ(item->Transform().LocalPosition(), expected[static_cast<size_t>(tile)]);
        EXPECT_TRUE(item->ActiveInHierarchy());
    }
}

TEST(Row, OutOfRangeSpawnPointIsRefused)
{
    WorldScene scene;
    scene.world->ClearGame();
    Row& row = *NewestCluster(scene).RowObjectList()[0]->GetComponent<Row>();
    for (const int tile : {-1, 4, 100})
    {
        SCOPED_TRACE(tile);
        row.SpawnItem(tile);
        EXPECT_TRUE(row.ItemObjectList().empty());
        EXPECT_TRUE(scene.world->ItemObjectList.empty());
    }
}

TEST(Row, FourthItemOnTheFieldReplacesTheOldest)
{
    WorldScene scene;
    scene.world->ClearGame();
    const auto& rows = NewestCluster(scene).RowObjectList();
    rows[0]->GetComponent<Row>()->SpawnItem(0);
    platform::GameObject* first = scene.world->ItemObjectList.front();
    rows[3]->GetComponent<Row>()->SpawnItem(1);
    rows[3]->GetComponent<Row>()->SpawnItem(2);
    ASSERT_EQ(scene.world->ItemObjectList.size(), 3u);
    rows[8]->GetComponent<Row>()->SpawnItem(3);

    ASSERT_EQ(scene.world->ItemObjectList.size(), 3u);
    EXPECT_EQ(std::find(scene.world->ItemObjectList.begin(), scene.world->ItemObjectList.end(), first),
              scene.world->ItemObjectList.end());
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Transform().Parent(), scene.Container(PoolType::Item));
    for (platform::GameObject* item : scene.world->ItemObjectList)
        EXPECT_TRUE(item->ActiveInHierarchy());
}

TEST(Row, ClearItemListReturnsEveryItemItSpawned)
{
    WorldScene scene;
    scene.world->ClearGame();
    Row& row = *NewestCluster(scene).RowObjectList()[2]->GetComponent<Row>();
    row.SpawnItem(0);
    row.SpawnItem(3);
    const std::vector<platform::GameObject*> items = row.ItemObjectList();
    ASSERT_EQ(items.size(), 2u);
    row.ClearItemList();
    EXPECT_TRUE(row.ItemObjectList().empty());
    for (const platform::GameObject* item : items)
    {
        EXPECT_FALSE(item->ActiveSelf());
        EXPECT_EQ(item->Transform().Parent(), scene.Container(PoolType::Item));
    }
}

TEST(Row, ItemKindsAreMostlyBlueSometimesYellowNeverGreen)
{
    WorldScene scene;
    scene.world->ClearGame();
    const Row& row = *NewestCluster(scene).RowObjectList()[0]->GetComponent<Row>();
    platform::Random::Shared().Seed(99);
    int counts[3] = {};
    for (int i = 0; i < 10000; ++i)
    {
        const int type = static_cast<int>(row.ItemTypeAI());
        ASSERT_GE(type, 0);
        ASSERT_LE(type, 1);
        ++counts[type];
    }
    EXPECT_NEAR(counts[0] / 10000.0, 0.85, 0.02);
    EXPECT_NEAR(counts[1] / 10000.0, 0.15, 0.02);
}

TEST(Row, SpawnedItemsAreSetUpAsTheDrawnKind)
{
    WorldScene scene;
    game::AssetCatalogue catalogue;
    catalogue.SpriteAsset.BlueCollectibleSprite = "blue.svg";
    catalogue.SpriteAsset.YellowCollectibleSprite = "yellow.svg";
    scene.engine.CreateObject("Assets").AddComponent<game::AssetController>(std::move(catalogue));
    scene.world->ClearGame();
    Row& row = *NewestCluster(scene).RowObjectList()[1]->GetComponent<Row>();

    int blue = 0;
    int yellow = 0;
    for (int i = 0; i < 200; ++i)
    {
        SCOPED_TRACE(testing::Message() << "spawn " << i);
        row.SpawnItem(i % Row::SpawnPointCount);
        const platform::GameObject* object = row.ItemObjectList().back();
        const game::Item* item = object->GetComponent<game::Item>();
        ASSERT_NE(item, nullptr);
        const std::string sprite = object->GetComponent<platform::SpriteRenderer>()->SpriteFile();
        switch (item->CurrentItem())
        {
        case game::Item::ItemType::BluePoint:
            ++blue;
            EXPECT_EQ(sprite, "blue.svg");
            break;
        case game::Item::ItemType::YellowPoint:
            ++yellow;
            EXPECT_EQ(sprite, "yellow.svg");
            break;
        default:
            ADD_FAILURE() << "kind " << static_cast<int>(item->CurrentItem());
        }
        EXPECT_EQ(object->Transform().LocalScale(), game::Item::PlacedScale);
    }
    EXPECT_GT(blue, 140);
    EXPECT_GT(yellow, 10);
}

TEST(Row, DisplacedItemIsTakenOffTheFieldBeforeItGoesBack)
{
    WorldScene scene;
    scene.world->ClearGame();
    Row& row = *NewestCluster(scene).RowObjectList()[5]->GetComponent<Row>();
    for (int i = 0; i < 3; ++i)
        row.SpawnItem(game::Item::ItemType::YellowPoint,
                      row.PointItemSpawnVectorList()[static_cast<size_t>(i)]);
    platform::GameObject* oldest = scene.world->ItemObjectList.front();
    row.SpawnItem(game::Item::ItemType::BluePoint, row.PointItemSpawnVectorList()[3]);

    EXPECT_EQ(oldest->Transform().Position(), WorldController::ParkingPosition);
    EXPECT_FALSE(oldest->ActiveSelf());
    EXPECT_EQ(oldest->Transform().Parent(), scene.Container(PoolType::Item));
    ASSERT_EQ(scene.world->ItemObjectList.size(), 3u);
    EXPECT_EQ(scene.world->ItemObjectList.back()->GetComponent<game::Item>()->CurrentItem(),
              game::Item::ItemType::BluePoint);
    // The row keeps what it spawned until it is cleared, the displaced item too.
    EXPECT_EQ(row.ItemObjectList().size(), 4u);
}

TEST(Row, SpawnEnemyPutsAPooledEnemyOnTheRow)
{
    WorldScene scene;
    scene.world->ClearGame();
    Row& row = *NewestCluster(scene).RowObjectList()[6]->GetComponent<Row>();
    const int before = row.Transform().ChildCount();
    row.SpawnEnemy(game::Enemy::EnemyType::BackAndForthMedler, {0.4f, 2.5f, 0.0f});
    ASSERT_EQ(row.Transform().ChildCount(), before + 1);
    const platform::GameObject& enemy = row.Transform().Child(before)->Object();
    EXPECT_NE(enemy.GetComponent<game::Enemy>(), nullptr);
    EXPECT_TRUE(enemy.ActiveInHierarchy());
    EXPECT_LT(platform::Vector3::Distance(enemy.Transform().Position(), {0.4f, 2.5f, 0.0f}), 1e-5f);
    EXPECT_EQ(scene.spawnTimes[PoolType::Enemy].size(), 1u);
    // Enemies are not items: the field's item list is untouched.
    EXPECT_TRUE(scene.world->ItemObjectList.empty());
}

TEST(Row, ClearingARowLeavesItsOldItemsThatAnotherRowNowHolds)
{
    WorldScene scene;
    scene.world->ClearGame();
    const auto& rows = NewestCluster(scene).RowObjectList();
    Row& first = *rows[0]->GetComponent<Row>();
    Row& second = *rows[7]->GetComponent<Row>();
    first.SpawnItem(game::Item::ItemType::BluePoint, first.PointItemSpawnVectorList()[0]);
    platform::GameObject* item = first.ItemObjectList().front();

    // Displaced, pooled and handed out again, now on the second row.
    for (int i = 0; i < 200 && item->Transform().Parent() != &second.Transform(); ++i)
        second.SpawnItem(game::Item::ItemType::YellowPoint, second.PointItemSpawnVectorList()[1]);
    ASSERT_EQ(item->Transform().Parent(), &second.Transform());
    ASSERT_TRUE(item->ActiveSelf());

    first.ClearItemList();
    EXPECT_TRUE(first.ItemObjectList().empty());
    EXPECT_TRUE(item->ActiveInHierarchy()) << "the second row's live item was taken off the field";
    EXPECT_EQ(item->Transform().Parent(), &second.Transform());

    // Its own row still hands it back.
    second.ClearItemList();
    EXPECT_FALSE(item->ActiveSelf());
    EXPECT_EQ(item->Transform().Parent(), scene.Container(PoolType::Item));
}

TEST(RowCluster, ClearingTheFieldTakesEachClusterAndItemBackOnce)
{
    WorldScene scene;
    scene.world->ClearGame();
    for (int i = 0; i < 3; ++i)
        scene.world->SpawnRowCluster();
    NewestCluster(scene).RowObjectList()[0]->GetComponent<Row>()->SpawnItem(1);
    std::vector<std::string> poolWarnings;
    const int listener = platform::Log::Subscribe(
        [&](const std::string& message, const std::string&, platform::Log::Type)
        {
            if (message.rfind("Pool:", 0) == 0)
                poolWarnings.push_back(message);
        });
    // The field is taken back as a whole first, then cluster by cluster: the second pass finds
    // the clusters already home and leaves them be.
    scene.world->ClearGame();
    platform::Log::Unsubscribe(listener);

    EXPECT_TRUE(poolWarnings.empty()) << (poolWarnings.empty() ? "" : poolWarnings.front());
    const platform::Transform* clusters = scene.Container(PoolType::RowCluster);
    const size_t made = scene.poolController->Pool(PoolType::RowCluster)->PooledObjectList.size();
    EXPECT_EQ(static_cast<size_t>(clusters->ChildCount()), made - 1) << "all but the new bottom cluster";
    EXPECT_EQ(scene.world->RowClusterObjectList().size(), 1u);
}
