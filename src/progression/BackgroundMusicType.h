#pragma once

#include <optional>
#include <string_view>

namespace game
{

// The music tracks; the value is also the track's place in the playlist. The audio controller
// reaches it as AudioController::BackgroundMusicType.
enum class BackgroundMusicType
{
    BackgroundMusic1 = 0,
    BackgroundMusic2 = 1,
};

constexpr int BackgroundMusicTypeCount = 2;

// The member name, e.g. "BackgroundMusic1"; "" outside the enumeration.
std::string_view BackgroundMusicTypeName(BackgroundMusicType backgroundMusicType);
std::optional<BackgroundMusicType> ParseBackgroundMusicType(std::string_view name);

} // namespace game
