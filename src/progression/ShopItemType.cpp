#include "progression/ShopItemType.h"

#include "progression/NumberedName.h"

namespace game
{

std::string ShopItemTypeName(ShopItemType shopItemType)
{
    return NumberedName("ShopItem", static_cast<int>(shopItemType), ShopItemTypeCount);
}

std::optional<ShopItemType> ParseShopItemType(std::string_view name)
{
    if (const auto value = ParseNumberedName("ShopItem", name, ShopItemTypeCount))
        return static_cast<ShopItemType>(*value);
    return std::nullopt;
}

} // namespace game
