#include "progression/BackgroundMusicType.h"

#include <array>

namespace game
{
namespace
{
constexpr std::array<std::string_view, BackgroundMusicTypeCount> Names = {"BackgroundMusic1",
                                                                          "BackgroundMusic2"};
} // namespace

std::string_view BackgroundMusicTypeName(BackgroundMusicType backgroundMusicType)
{
    const int index = static_cast<int>(backgroundMusicType);
    return index >= 0 && index < BackgroundMusicTypeCount ? Names[static_cast<size_t>(index)]
                                                          : std::string_view();
}

std::optional<BackgroundMusicType> ParseBackgroundMusicType(std::string_view name)
{
    for (int i = 0; i < BackgroundMusicTypeCount; ++i)
    {
        if (Names[static_cast<size_t>(i)] == name)
            return static_cast<BackgroundMusicType>(i);
    }
    return std::nullopt;
}

} // namespace game
