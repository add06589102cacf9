#include "app/ShopDump.h"

#include "gameplay/WorldController.h"
#include "progression/SaveGameController.h"
#include "progression/ShopItemType.h"
#include "screens/UIShop.h"
#include "ui/UIController.h"
#include "ui/UIScrollRectSnapScroll.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace game
{
namespace
{
// A factor as the designer wrote it (1.05, not the float's 1.0499999523...).
double Factor(float factor)
{
    return std::round(static_cast<double>(factor) * 1000.0) / 1000.0;
}
} // namespace

nlohmann::ordered_json ShopStateJson()
{
    const SaveGameController* save = SaveGameController::Instance();
    if (save == nullptr)
        return nullptr;
    const SaveGameData& record = save->SaveGameData();
    nlohmann::ordered_json shop;
    shop["coins"] = record.Coin;
    nlohmann::ordered_json owned = nlohmann::ordered_json::array();
    for (int i = 0; i < SaveGameData::ShopItemCount; ++i)
    {
        if (record.OwnShopItemArray[static_cast<size_t>(i)])
            owned.push_back(ShopItemTypeName(static_cast<ShopItemType>(i)));
    }
    shop["owned"] = owned;
    shop["equipped"] = ShopItemTypeName(static_cast<ShopItemType>(record.CurrentEquippedShopItem));
    shop["speedFactor"] = Factor(WorldController::ShopItemSpeedFactor(record.CurrentEquippedShopItem));
    shop["healthFactor"] = Factor(WorldController::ShopItemHealthFactor(record.CurrentEquippedShopItem));
    const UIController* ui = UIController::Instance();
    const auto* screen =
        ui != nullptr ? dynamic_cast<const UIShop*>(ui->ScreenOf(UIController::UIType::Shop)) : nullptr;
    const UIScrollRectSnapScroll* pager = screen != nullptr ? screen->SnapScroll() : nullptr;
    shop["page"] =
        pager != nullptr ? nlohmann::ordered_json(pager->CurrentPage()) : nlohmann::ordered_json(nullptr);
    return shop;
}

} // namespace game
