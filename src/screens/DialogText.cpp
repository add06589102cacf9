#include "screens/DialogText.h"

#include "gameplay/GameController.h"
#include "platform/ui/Text.h"
#include "util/ColorExtension.h"

#include <cctype>

namespace game
{

void DialogText::Show(platform::Text* label, const std::string& text)
{
    if (label != nullptr)
        label->SetText(text);
}

std::string DialogText::Colored(platform::Color color, std::string_view text)
{
    return "<#" + ColorExtension::ColorToHex(color) + ">" + std::string(text) + "</color>";
}

std::string DialogText::CurrencyWord()
{
    const GameController* game = GameController::Instance();
    if (game == nullptr || game->CurrencyName().empty())
        return DefaultCurrencyWord;
    std::string word = game->CurrencyName();
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

platform::Color DialogText::CurrencyColor()
{
    const GameController* game = GameController::Instance();
    return game != nullptr ? game->CurrentCurrencyColor() : platform::Color::White();
}

platform::Color DialogText::WarningColor()
{
    const GameController* game = GameController::Instance();
    return game != nullptr ? game->WarningColor() : platform::Color::White();
}

platform::Color DialogText::RewardColor()
{
    const GameController* game = GameController::Instance();
    return game != nullptr ? game->RewardColor() : platform::Color::White();
}

} // namespace game
