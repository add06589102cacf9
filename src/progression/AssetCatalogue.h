#pragma once

#include "progression/AudioAsset.h"
#include "progression/BitbucketAsset.h"
#include "progression/MissionAsset.h"
#include "progression/ShopItemAsset.h"
#include "progression/SpriteAsset.h"

namespace game
{

// Every data asset the game ships, as loaded at start-up by the AssetLoader.
struct AssetCatalogue
{
    game::AudioAsset AudioAsset;
    game::BitbucketAsset BitbucketAsset;
    game::MissionAsset MissionAsset;
    game::ShopItemAsset ShopItemAsset;
    game::SpriteAsset SpriteAsset;
};

} // namespace game
