#pragma once

#include <string>

namespace game
{

// The few sprites the game code picks itself, by file name in the sprite folder; empty for none.
// Spike traps show OnSpikeSprite raised and OffSpikeSprite lowered; items show the collectible of
// their kind. Read-only at run time.
struct SpriteAsset
{
    std::string EnemySprite;
    std::string YellowCollectibleSprite;
    std::string BlueCollectibleSprite;
    std::string GreenCollectibleSprite;
    std::string OnSpikeSprite;
    std::string OffSpikeSprite;
};

} // namespace game
