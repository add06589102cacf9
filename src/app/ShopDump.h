#pragma once

#include <nlohmann/json_fwd.hpp>

namespace game
{

// The shop as the state dump shows it: coins, the items owned and the one equipped
// (by item name), the equipped item's speed and health factors, and the page the shop shows.
// null without a save record.
nlohmann::ordered_json ShopStateJson();

} // namespace game
