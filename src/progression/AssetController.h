#pragma once

#include "platform/core/Singleton.h"
#include "progression/AssetCatalogue.h"

namespace game
{

// The door through which every part of the game reaches the shipped data assets (missions, shop,
// audio, sprites, credits). Holds the catalogue it is given, read-only; has no behaviour of its
// own. One per game, kept across scene loads, reached through Instance().
class AssetController final : public platform::Singleton<AssetController>
{
public:
    // Without a catalogue every asset is empty.
    explicit AssetController(AssetCatalogue catalogue = {}) : _catalogue(std::move(catalogue)) {}

    const game::AudioAsset& AudioAsset() const { return _catalogue.AudioAsset; }
    const game::BitbucketAsset& BitbucketAsset() const { return _catalogue.BitbucketAsset; }
    const game::MissionAsset& MissionAsset() const { return _catalogue.MissionAsset; }
    const game::ShopItemAsset& ShopItemAsset() const { return _catalogue.ShopItemAsset; }
    const game::SpriteAsset& SpriteAsset() const { return _catalogue.SpriteAsset; }

protected:
    void Awake() override { ClaimInstance(); }

private:
    AssetCatalogue _catalogue;
};

} // namespace game
