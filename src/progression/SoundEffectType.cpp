#include "progression/SoundEffectType.h"

#include <array>

namespace game
{
namespace
{
constexpr std::array<std::string_view, SoundEffectTypeCount> Names = {
    "ButtonClick", "MissionComplete", "MissionClaim", "Hit", "CoinCollect", "GemCollect",
    "Heal",        "Absorb",          "Whoosh",
};
} // namespace

std::string_view SoundEffectTypeName(SoundEffectType soundEffectType)
{
    const int index = static_cast<int>(soundEffectType);
    return index >= 0 && index < SoundEffectTypeCount ? Names[static_cast<size_t>(index)]
                                                      : std::string_view();
}

std::optional<SoundEffectType> ParseSoundEffectType(std::string_view name)
{
    for (int i = 0; i < SoundEffectTypeCount; ++i)
    {
        if (Names[static_cast<size_t>(i)] == name)
            return static_cast<SoundEffectType>(i);
    }
    return std::nullopt;
}

} // namespace game
