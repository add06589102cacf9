#include "gameplay/PoolTable.h"

#include "common/TempDataDir.h"
#include "platform/core/Engine.h"
#include "progression/AssetFile.h"

#include <gtest/gtest.h>
#include <string>

using game::PoolTable;
using game::PoolType;

namespace
{
// A data folder of its own holding one pools.json.
class PoolTableFile : public test::TempDataDir
{
public:
    explicit PoolTableFile(const std::string& contents) { Write(PoolTable::FileName, contents); }
    std::string Root() const { return Path(); }
};

std::string Entry(const std::string& fields)
{
    return "{\"Pools\": [" + fields + "]}";
}
} // namespace

TEST(PoolTable, TheShippedTableHasEveryPoolTypeOnce)
{
    PoolTable table;
    std::string error;
    ASSERT_TRUE(PoolTable::Load(game::AssetFile::DefaultDataRoot(), table, error)) << error;
    ASSERT_EQ(table.Entries.size(), static_cast<size_t>(game::PoolTypeCount));
    for (int i = 0; i < game::PoolTypeCount; ++i)
    {
        SCOPED_TRACE(game::PoolTypeName(static_cast<PoolType>(i)));
        EXPECT_EQ(table.Entries[static_cast<size_t>(i)].Type, static_cast<PoolType>(i));
        EXPECT_FALSE(table.Entries[static_cast<size_t>(i)].Prefab.empty());
    }
}

TEST(PoolTable, ABrokenTableFailsNamingTheFileAndTheEntry)
{
    const std::string good = R"({"PoolType": "Row", "Prefab": "Row", "Amount": 3, "CanGrow": true})";
    struct Case
    {
        const char* what;
        std::string contents;
        const char* expected;
    };
    const Case cases[] = {
        {"not JSON", "{\"Pools\": [", "pools.json: not valid JSON"},
        {"nested too deep", Entry(std::string(100000, '[') + std::string(100000, ']')),
         "pools.json: nested deeper than 64 levels"},
        {"unknown pool type", Entry(R"({"PoolType": "Boss", "Prefab": "B", "Amount": 1, "CanGrow": true})"),
         "pools.json: Pools[0]: PoolType \"Boss\""},
        {"missing amount", Entry(good + R"(, {"PoolType": "Item", "Prefab": "I", "CanGrow": true})"),
         "pools.json: Pools[1] (Item): Amount"},
        {"negative amount", Entry(R"({"PoolType": "Item", "Prefab": "I", "Amount": -1, "CanGrow": true})"),
         "pools.json: Pools[0] (Item): Amount -1"},
        {"huge amount",
         Entry(R"({"PoolType": "Item", "Prefab": "I", "Amount": 18446744073709551615, "CanGrow": true})"),
         "pools.json: Pools[0] (Item): Amount"},
        {"repeated type", Entry(good + ", " + good), "pools.json: Pools[1] (Row): repeats"},
        {"misspelt field",
         Entry(R"({"PoolType": "Row", "Prefab": "R", "Amount": 1, "CanGrow": true, "Amout": 2})"),
         "pools.json: Pools[0]: unknown field Amout"},
        {"too many entries",
         Entry(
             [&]
             {
                 std::string many;
                 for (int i = 0; i < 14; ++i)
                     many += (i ? ", " : "") + good;
                 return many;
             }()),
         "pools.json: Pools has 14 entries"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PoolTableFile file(c.contents);
        PoolTable table;
        table.Entries.push_back({PoolType::Coin, "Kept", 1, false});
        std::string error;
        EXPECT_FALSE(PoolTable::Load(file.Root(), table, error));
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        ASSERT_EQ(table.Entries.size(), 1u) << "a failed load leaves the table alone";
    }
}

TEST(PoolTable, MakesTheDictionaryFromRegisteredPrefabsOnly)
{
    platform::Engine engine;
    ASSERT_TRUE(game::Prefabs::Register("PoolTableTestRow",
                                        [](platform::Transform* parent) -> platform::GameObject&
                                        { return platform::Engine::Current().CreateObject("Row", parent); }));
    PoolTable table;
    table.Entries.push_back({PoolType::Row, "PoolTableTestRow", 2, false});

    game::PoolController::PoolDictionary dictionary;
    std::string error;
    ASSERT_TRUE(table.MakePoolDictionary(dictionary, error)) << error;
    ASSERT_EQ(dictionary.size(), 1u);
    EXPECT_EQ(dictionary[0].first, PoolType::Row);
    EXPECT_EQ(dictionary[0].second.Amount, 2);
    EXPECT_FALSE(dictionary[0].second.CanGrow);
    EXPECT_EQ(dictionary[0].second.ObjectTemplate(nullptr).Name(), "Row");

    table.Entries.push_back({PoolType::Spike, "PoolTableTestUnknown", 1, true});
    EXPECT_FALSE(table.MakePoolDictionary(dictionary, error));
    EXPECT_EQ(error, "pools.json: Pools[1] (Spike): no prefab named \"PoolTableTestUnknown\" is registered");
    EXPECT_EQ(dictionary.size(), 1u);
    game::Prefabs::Unregister("PoolTableTestRow");
}
