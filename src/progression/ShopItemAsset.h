#pragma once

#include "progression/ShopItemType.h"

#include <cstdint>
#include <map>
#include <string>

namespace game
{

// One item of the shop catalogue.
struct ShopItemData
{
    std::string Title;  // the item's name on its row
    std::string Sprite; // the picture's file name in the sprite folder; empty for none
    int32_t Price = 0;  // coins
};

// The shop catalogue: an item exists when its key is present. Read-only at run time.
struct ShopItemAsset
{
    std::map<ShopItemType, ShopItemData> ShopItemDictionary;
};

} // namespace game
