#pragma once

#include "gameplay/PoolController.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game
{

// The pool table shipped as pools.json: for each pool type the prefab it copies (by its name in
// the prefab registry), how many copies it starts with and whether it may grow. Read once at
// start-up; the scene turns it into the pool controller's dictionary once the prefabs exist.
struct PoolTable
{
    struct Entry
    {
        PoolType Type = PoolType::Text;
        std::string Prefab;
        int32_t Amount = 0;
        bool CanGrow = true;
    };

    static constexpr const char* FileName = "pools.json";
    static constexpr int32_t MaxAmount = 1000;

    // <dataRoot>/pools.json; on failure the table is left as it was and error names the file and
    // the entry at fault.
    static bool Load(const std::string& dataRoot, PoolTable& table, std::string& error);
    // The dictionary, in the table's order, with each prefab looked up in the registry; false
    // naming the first entry whose prefab is not registered.
    bool MakePoolDictionary(PoolController::PoolDictionary& dictionary, std::string& error) const;

    std::vector<Entry> Entries;
};

} // namespace game
