#include "gameplay/WorldController.h"
#include "progression/AssetFile.h"
#include "progression/AssetLoader.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace
{
// The whole percentage a title names for "+N% <what>", or 0 when it names none.
int NamedPercent(const std::string& title, const std::string& what)
{
    const size_t at = title.find("% " + what);
    if (at == std::string::npos)
        return 0;
    size_t begin = at;
    while (begin > 0 && title[begin - 1] >= '0' && title[begin - 1] <= '9')
        --begin;
    if (begin == at || begin == 0 || title[begin - 1] != '+')
        return 0;
    return std::stoi(title.substr(begin, at - begin));
}

int PercentOf(float factor)
{
    return static_cast<int>(std::lround((factor - 1.0f) * 100.0f));
}
} // namespace

// The shop's titles promise the bonus that the world applies at the start of a game.
TEST(ShopItemAsset, EveryShippedTitleNamesTheBonusTheWorldGives)
{
    game::ShopItemAsset shop;
    std::string error;
    ASSERT_TRUE(game::AssetLoader::LoadShop(game::AssetFile::DefaultDataRoot(), shop, error)) << error;
    ASSERT_FALSE(shop.ShopItemDictionary.empty());

    for (const auto& [type, item] : shop.ShopItemDictionary)
    {
        SCOPED_TRACE(item.Title);
        const int32_t value = static_cast<int32_t>(type);
        const int speed = PercentOf(game::WorldController::ShopItemSpeedFactor(value));
        const int health = PercentOf(game::WorldController::ShopItemHealthFactor(value));
        EXPECT_EQ(NamedPercent(item.Title, "speed"), speed);
        EXPECT_EQ(NamedPercent(item.Title, "health"), health);
        EXPECT_EQ(item.Title.find("no bonus") != std::string::npos, speed == 0 && health == 0);
    }
}
