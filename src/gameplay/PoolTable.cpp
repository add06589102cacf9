#include "gameplay/PoolTable.h"

#include "platform/core/JsonText.h"
#include "progression/AssetFile.h"

#include <nlohmann/json.hpp>
#include <set>

namespace game
{
namespace
{
using Json = nlohmann::json;

bool ReadEntry(const Json& item, const std::string& at, PoolTable::Entry& entry, std::string& error)
{
    if (!item.is_object())
    {
        error = at + ": is not a JSON object";
        return false;
    }
    for (auto it = item.begin(); it != item.end(); ++it)
    {
        if (it.key() != "PoolType" && it.key() != "Prefab" && it.key() != "Amount" && it.key() != "CanGrow")
        {
            error = at + ": unknown field " + it.key();
            return false;
        }
    }
    const auto type = item.find("PoolType");
    if (type == item.end() || !type->is_string())
    {
        error = at + ": PoolType is missing or not a text";
        return false;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const std::optional<PoolType> poolType = ParsePoolType(typeName);
    if (!poolType)
    {
        error = at + ": PoolType \"" + typeName + "\" is not a pool type";
        return false;
    }
    entry.Type = *poolType;
    const std::string where = at + " (" + typeName + ")";

    const auto prefab = item.find("Prefab");
    if (prefab == item.end() || !prefab->is_string() || prefab->get_ref<const std::string&>().empty() ||
        prefab->get_ref<const std::string&>().size() > 64)
    {
        error = where + ": Prefab must be a prefab name of 1 to 64 bytes";
        return false;
    }
    entry.Prefab = prefab->get<std::string>();

    const auto amount = item.find("Amount");
    if (amount == item.end() || !amount->is_number_integer())
    {
        error = where + ": Amount is missing or not a whole number";
        return false;
    }
    const bool tooLarge = amount->is_number_unsigned() && amount->get<uint64_t>() > PoolTable::MaxAmount;
    if (tooLarge || amount->get<int64_t>() < 0 || amount->get<int64_t>() > PoolTable::MaxAmount)
    {
        error =
            where + ": Amount " + amount->dump() + " is outside 0.." + std::to_string(PoolTable::MaxAmount);
        return false;
    }
    entry.Amount = static_cast<int32_t>(amount->get<int64_t>());

    const auto canGrow = item.find("CanGrow");
    if (canGrow == item.end() || !canGrow->is_boolean())
    {
        error = where + ": CanGrow is missing or not true or false";
        return false;
    }
    entry.CanGrow = canGrow->get<bool>();
    return true;
}

bool Parse(const std::string& text, PoolTable& table, std::string& error)
{
    const std::string file = PoolTable::FileName;
    const std::optional<Json> parsed = platform::JsonText::Parse<Json>(text, error);
    if (!parsed)
    {
        error = file + ": " + error;
        return false;
    }
    const Json& json = *parsed;
    if (!json.is_object() || json.size() != 1 || !json.contains("Pools") || !json["Pools"].is_array())
    {
        error = file + ": must be an object with one list, Pools";
        return false;
    }
    const Json& pools = json["Pools"];
    if (pools.size() > static_cast<size_t>(PoolTypeCount))
    {
        error = file + ": Pools has " + std::to_string(pools.size()) + " entries, at most " +
                std::to_string(PoolTypeCount);
        return false;
    }
    PoolTable loaded;
    std::set<PoolType> seen;
    for (size_t i = 0; i < pools.size(); ++i)
    {
        PoolTable::Entry entry;
        const std::string at = file + ": Pools[" + std::to_string(i) + "]";
        if (!ReadEntry(pools[i], at, entry, error))
            return false;
        if (!seen.insert(entry.Type).second)
        {
            error = at + " (" + std::string(PoolTypeName(entry.Type)) + "): repeats an earlier entry";
            return false;
        }
        loaded.Entries.push_back(std::move(entry));
    }
    table = std::move(loaded);
    return true;
}
} // namespace

bool PoolTable::Load(const std::string& dataRoot, PoolTable& table, std::string& error)
{
    const std::optional<std::string> text = AssetFile::Read(dataRoot, FileName, error);
    if (!text)
        return false;
    try
    {
        return Parse(*text, table, error);
    }
    catch (const std::exception& e)
    {
        error = std::string(FileName) + ": unexpected data (" + e.what() + ")";
        return false;
    }
}

bool PoolTable::MakePoolDictionary(PoolController::PoolDictionary& dictionary, std::string& error) const
{
    PoolController::PoolDictionary made;
    for (size_t i = 0; i < Entries.size(); ++i)
    {
        const Entry& entry = Entries[i];
        PoolData pool;
        pool.ObjectTemplate = Prefabs::Find(entry.Prefab);
        if (!pool.ObjectTemplate)
        {
            error = std::string(FileName) + ": Pools[" + std::to_string(i) + "] (" +
                    std::string(PoolTypeName(entry.Type)) + "): no prefab named \"" + entry.Prefab +
                    "\" is registered";
            return false;
        }
        pool.Amount = entry.Amount;
        pool.CanGrow = entry.CanGrow;
        made.emplace_back(entry.Type, std::move(pool));
    }
    dictionary = std::move(made);
    return true;
}

} // namespace game
