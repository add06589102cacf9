#include "screens/UIRateGame.h"

#include "diagnostics/Debug.h"
#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/device/Culture.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/SaveGameController.h"
#include "screens/DialogText.h"
#include "services/Services.h"
#include "util/ColorExtension.h"

#include <chrono>

namespace game
{
namespace
{
// The age range of a player of twelve or less, as the save record stores it.
constexpr int32_t YoungerThanThirteen = 1;
constexpr int StoreStars = 3; // this many stars or more go to the store page

// The upper end of the slider values that light each count of stars: up to 0.001 none, above
// 0.85 all five.
constexpr float StarThresholds[UIRateGame::StarCount] = {0.001f, 0.16f, 0.4f, 0.63f, 0.85f};

bool OnIOS()
{
    return platform::Device::Platform() == platform::Device::PlatformType::IOS;
}

platform::Color Lit()
{
    return ColorExtension::HexToColor(UIRateGame::LitColorHex);
}

platform::Color Unlit()
{
    return ColorExtension::HexToColor(UIRateGame::UnlitColorHex);
}
} // namespace

void UIRateGame::Awake()
{
    const GameController* game = GameController::Instance();
    if (_iconImage != nullptr && game != nullptr && game->DefaultIconSprite() != nullptr)
        _iconImage->SetSprite(game->DefaultIconSprite());
    if (_titleText != nullptr)
        _titleText->SetText("Enjoying " + platform::Device::ProductName() + "?");
    if (_starSlider != nullptr)
        _starSlider->OnValueChanged().AddListener([this](float) { AndroidSliderValueChangeCheck(); });
    ShowStars(0);
    if (_panel != nullptr)
        _panel->SetActive(!OnIOS());
}

int UIRateGame::StarsLit() const
{
    const float value = _starSlider != nullptr ? _starSlider->Value() : 0.0f;
    int stars = 0;
    while (stars < StarCount && value > StarThresholds[stars])
        ++stars;
    return stars;
}

void UIRateGame::AndroidSliderValueChangeCheck()
{
    ShowStars(StarsLit());
}

void UIRateGame::ShowStars(int starsLit)
{
    for (int i = 0; i < StarCount; ++i)
    {
        _starEnabled[i] = i < starsLit;
        if (_starImages[i] != nullptr)
            _starImages[i]->SetColor(_starEnabled[i] ? Lit() : Unlit());
    }
    const bool submit = starsLit > 0;
    if (_submitButton != nullptr)
        _submitButton->SetInteractable(submit);
    if (_submitTextButton != nullptr)
        _submitTextButton->SetInteractable(submit);
    if (_submitText != nullptr)
        _submitText->SetColor(submit ? Lit() : Unlit());
}

bool UIRateGame::CanDisplay() const
{
    const SaveGameController* save = SaveGameController::Instance();
    if (save == nullptr)
        return false;
    const SaveGameData& record = save->SaveGameData();
    if (!record.UIRateGameEnabled || record.AgeRangeType == YoungerThanThirteen)
        return false;
    // Compared rather than subtracted: a stored time far from now cannot overflow.
    if (record.UIRateGameNextShowTime > platform::Culture::ToTicks(platform::Culture::Now()))
        return false;
    const GameController* game = GameController::Instance();
    return game != nullptr && game->GamePlayCounter() > GamesBeforePrompt;
}

void UIRateGame::Display(bool displayUIBackground)
{
    // Its panel is switched off there: shown, it would be an overlay that nothing closes.
    if (OnIOS())
    {
        Debug::Log("UIRateGame: Display refused on iOS; the prompt has no panel there");
        return;
    }
    if (!CanDisplay())
    {
        Debug::Log("UIRateGame: Display refused; the prompt is not due");
        return;
    }
    UIScreen::Display(displayUIBackground);
}

void UIRateGame::Hide(bool hideUIBackground)
{
    UIScreen::Hide(hideUIBackground);
    if (_starSlider != nullptr)
        _starSlider->SetValueWithoutNotify(0.0f);
    ShowStars(0);
}

std::string UIRateGame::PercentEncode(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved)
        {
            encoded += c;
            continue;
        }
        encoded += '%';
        encoded += Hex[byte >> 4];
        encoded += Hex[byte & 0x0F];
    }
    return encoded;
}

std::string UIRateGame::FeedbackMailto() const
{
    const SaveGameController* save = SaveGameController::Instance();
    const std::string version = save != nullptr ? save->SaveGameData().Version : std::string();
    const std::string subject =
        platform::Device::ProductName() + (OnIOS() ? " Issue - iOS V" : " Issue - Android V") + version;
    return "mailto:" + _feedbackEmailAddress + "?subject=" + PercentEncode(subject) +
           "&body=" + PercentEncode(FeedbackBody);
}

void UIRateGame::Yes()
{
    if (!ActsOnTop("Yes"))
        return;
    Services::PlayButtonClick();
    std::string url;
    if (StarsLit() >= StoreStars)
    {
        const GameController* game = GameController::Instance();
        if (game != nullptr)
            url = OnIOS() ? game->IOSURL() + "&action=write-review" : game->AndroidURL();
    }
    else
    {
        url = FeedbackMailto();
    }
    if (platform::Device::OpenURL(url))
    {
        if (SaveGameController* save = SaveGameController::Instance())
        {
            save->SaveGameData().UIRateGameEnabled = false;
            save->SaveGame();
        }
    }
    else
    {
        Debug::LogWarning("UIRateGame: the link \"" + url + "\" did not open; the prompt comes again in " +
                          std::to_string(PostponeMinutes) + " minutes");
        Postpone();
    }
    UIController::Instance()->UIHide();
}

void UIRateGame::No()
{
    if (!ActsOnTop("No"))
        return;
    Postpone();
    UIController::Instance()->UIHide();
}

void UIRateGame::Postpone()
{
    SaveGameController* save = SaveGameController::Instance();
    if (save == nullptr)
        return;
    const auto due = platform::Culture::Now() + std::chrono::minutes(PostponeMinutes);
    save->SaveGameData().UIRateGameNextShowTime = platform::Culture::ToTicks(due);
    save->SaveGame();
}

} // namespace game
