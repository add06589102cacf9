#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game
{

// Names of the numbered enumerations ("Mission1" is value 0): the prefix and value + 1.
std::string NumberedName(std::string_view prefix, int value, int count);
// The value of "<prefix><n>" for n in 1..count without leading zeros, or nothing.
std::optional<int> ParseNumberedName(std::string_view prefix, std::string_view name, int count);

} // namespace game
