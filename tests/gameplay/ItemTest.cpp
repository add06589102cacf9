#include "gameplay/Item.h"

#include "HazardField.h"
#include "gameplay/WorldController.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <string>

using game::Item;
using Kind = game::Item::ItemType;
using PoolType = test::HazardField::PoolType;
using platform::Vector3;

namespace
{
class ItemTest : public testing::Test
{
protected:
    Item& Take()
    {
        platform::GameObject& object = field.Take(PoolType::Item);
        object.Transform().SetParent(&row.Transform(), false);
        return *object.GetComponent<Item>();
    }

    static std::string SpriteOf(const Item& item)
    {
        return item.Object().GetComponent<platform::SpriteRenderer>()->SpriteFile();
    }

    test::HazardField field;
    platform::GameObject& row = field.engine.CreateObject("Row");
};
} // namespace

TEST_F(ItemTest, SetupGivesAPointItsSpriteAndEveryItemItsPlace)
{
    struct Case
    {
        Kind kind;
        std::string sprite;
    };
    const Case cases[] = {
        {Kind::BluePoint, "blue.svg"},
        {Kind::YellowPoint, "yellow.svg"},
        {Kind::GreenPoint, "green.svg"},
        {Kind::Rock, "scenery.svg"}, // scenery keeps the sprite it has
    };
    row.Transform().SetPosition({0.0f, 5.0f, 0.0f});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind));
        Item& item = Take();
        item.Object().GetComponent<platform::SpriteRenderer>()->SetSpriteFile("scenery.svg");
        item.Transform().SetLocalScale({3.0f, 3.0f, 3.0f}); // whatever its template had
        item.Setup(c.kind, {0.5f, 0.25f, 0.0f});

        EXPECT_EQ(item.CurrentItem(), c.kind);
        EXPECT_EQ(SpriteOf(item), c.sprite);
        EXPECT_EQ(item.Transform().LocalPosition(), Vector3(0.5f, 0.25f, 0.0f));
        EXPECT_EQ(item.Transform().Position(), Vector3(0.5f, 5.25f, 0.0f)) << "local to the row";
        EXPECT_EQ(item.Transform().LocalScale(), Vector3(0.1f, 0.4f, 0.0f));
        field.pools->ReturnPooledObject(PoolType::Item, &item.Object());
    }
}

TEST_F(ItemTest, ACollectedItemLeavesTheLiveListAndGoesBackToItsPool)
{
    auto& world = field.engine.CreateObject("World").AddComponent<game::WorldController>();
    Item& first = Take();
    Item& second = Take();
    first.Setup(Kind::BluePoint, {0.0f, 0.0f, 0.0f});
    second.Setup(Kind::YellowPoint, {1.0f, 0.0f, 0.0f});
    world.ItemObjectList = {&first.Object(), &second.Object()};

    first.Destroy();
    ASSERT_EQ(world.ItemObjectList.size(), 1u);
    EXPECT_EQ(world.ItemObjectList.front(), &second.Object());
    EXPECT_EQ(first.Transform().Position(), Vector3(1000.0f, 1000.0f, 0.0f));
    EXPECT_FALSE(first.Object().ActiveSelf()) << "a collected item that stays out makes the pool grow";
    EXPECT_EQ(first.Transform().Parent(), field.pools->Pool(PoolType::Item)->ContainerTransform);
}
