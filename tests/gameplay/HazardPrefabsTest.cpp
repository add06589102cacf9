#include "HazardField.h"
#include "gameplay/DeathRay.h"
#include "gameplay/Enemy.h"
#include "gameplay/FloatingText.h"
#include "gameplay/Item.h"
#include "gameplay/Monster.h"
#include "gameplay/PoolTable.h"
#include "gameplay/SpikeTrap.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/AssetFile.h"

#include <gtest/gtest.h>
#include <string>

using PoolType = game::PoolType;

TEST(HazardPrefabs, EveryHazardAndItemPoolOfTheShippedTableFindsItsPrefab)
{
    test::HazardField field; // registers the prefabs
    game::PoolTable table;
    std::string error;
    ASSERT_TRUE(game::PoolTable::Load(game::AssetFile::DefaultDataRoot(), table, error)) << error;

    struct Case
    {
        PoolType pool;
        bool trigger;    // has a trigger collider
        bool movingBody; // moves by its transform and needs a body to meet fixed zones
        bool (*carries)(const platform::GameObject&);
    };
    const Case cases[] = {
        {PoolType::Spike, true, false,
         [](const platform::GameObject& o) { return o.GetComponent<game::SpikeTrap>() != nullptr; }},
        {PoolType::Monster, true, true,
         [](const platform::GameObject& o) { return o.GetComponent<game::Monster>() != nullptr; }},
        {PoolType::Monster2, true, true,
         [](const platform::GameObject& o) { return o.GetComponent<game::Monster>() != nullptr; }},
        {PoolType::DeathRay, true, true,
         [](const platform::GameObject& o) { return o.GetComponent<game::DeathRay>() != nullptr; }},
        {PoolType::Enemy, true, true,
         [](const platform::GameObject& o) { return o.GetComponent<game::Enemy>() != nullptr; }},
        {PoolType::Item, true, false,
         [](const platform::GameObject& o) { return o.GetComponent<game::Item>() != nullptr; }},
        {PoolType::FloatingTextScore, false, false,
         [](const platform::GameObject& o)
         {
             const auto* text = o.GetComponent<game::FloatingText>();
             return text != nullptr &&
                    text->CurrentFloatingTextType() == game::FloatingText::FloatingTextType::Score;
         }},
        {PoolType::FloatingTextCoin, false, false,
         [](const platform::GameObject& o)
         {
             const auto* text = o.GetComponent<game::FloatingText>();
             return text != nullptr &&
                    text->CurrentFloatingTextType() == game::FloatingText::FloatingTextType::Coin;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(game::PoolTypeName(c.pool)));
        const game::PoolTable::Entry* entry = nullptr;
        for (const game::PoolTable::Entry& e : table.Entries)
            entry = e.Type == c.pool ? &e : entry;
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(game::Prefabs::Contains(entry->Prefab)) << entry->Prefab;

        platform::GameObject* object = game::Prefabs::Instantiate(entry->Prefab, &field.field.Transform());
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(c.carries(*object));
        EXPECT_NE(object->GetComponent<platform::SpriteRenderer>(), nullptr);
        const auto* collider = object->GetComponent<platform::Collider2D>();
        EXPECT_EQ(collider != nullptr && collider->IsTrigger(), c.trigger);
        const auto* body = object->GetComponent<platform::Rigidbody2D>();
        EXPECT_EQ(body != nullptr, c.movingBody);
        if (body != nullptr)
        {
            EXPECT_EQ(body->GravityScale(), 0.0f) << "moved by its transform, never falls";
        }
    }
}
