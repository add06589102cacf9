#pragma once

#include <optional>
#include <string_view>

namespace game
{

// The game's sound effects, the keys of the audio catalogue's effects. The audio controller
// reaches it as AudioController::SoundEffectType.
enum class SoundEffectType
{
    ButtonClick = 0,     // every button and screen change
    MissionComplete = 1, // a mission completes during play
    MissionClaim = 2,    // each coin of a claimed mission reward
    Hit = 3,             // the player takes damage
    CoinCollect = 4,     // played by nothing at present
    GemCollect = 5,      // the player picks up an item
    Heal = 6,            // the player heals
    Absorb = 7,          // a monster or death ray is absorbed
    Whoosh = 8,          // the two characters swap places
};

constexpr int SoundEffectTypeCount = 9;

// The member name, e.g. "ButtonClick"; "" outside the enumeration.
std::string_view SoundEffectTypeName(SoundEffectType soundEffectType);
std::optional<SoundEffectType> ParseSoundEffectType(std::string_view name);

} // namespace game
