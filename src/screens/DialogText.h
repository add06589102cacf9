#pragma once

#include "platform/core/Math.h"

#include <string>
#include <string_view>

namespace platform
{
class Text;
} // namespace platform

namespace game
{

// The pieces the dialogs' messages are made of: coloured words in the rich-text colour tag, and
// the currency as the game controller presents it.
namespace DialogText
{
// The word when the game controller names no currency.
inline constexpr const char* DefaultCurrencyWord = "coin";

// Puts the text on the label, when there is one.
void Show(platform::Text* label, const std::string& text);
// "<#RRGGBBAA>" + text + "</color>".
std::string Colored(platform::Color color, std::string_view text);
// The game controller's currency name in lower case, or the default word when it has none.
std::string CurrencyWord();
// The colour the game controller gives the currency's name; opaque white without a controller.
platform::Color CurrencyColor();
// The game controller's warning and reward colours; opaque white without a controller.
platform::Color WarningColor();
platform::Color RewardColor();
} // namespace DialogText

} // namespace game
