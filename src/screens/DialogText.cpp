#include "screens/DialogText.h"

#include "diagnostics/Debug.h"
#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/UIScreen.h"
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

bool ActsOnTop(const UIScreen& screen, std::string_view handler)
{
    const UIController* controller = UIController::Instance();
    if (controller != nullptr && controller->ActiveUI() == screen.Type())
        return true;
    Debug::Log(std::string(UIController::Name(screen.Type())) + ": " + std::string(handler) + " of " +
               screen.Object().Name() + " refused while " +
               (controller != nullptr ? UIController::Name(controller->ActiveUI()) : "no screen") +
               " is on top");
    return false;
}

} // namespace game
