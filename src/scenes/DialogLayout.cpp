#include "scenes/DialogLayout.h"

#include "diagnostics/Debug.h"
#include "gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "scenes/UIBuild.h"
#include "screens/UIConfirm.h"
#include "screens/UIInfo.h"
#include "screens/UIRateGame.h"
#include "ui/UIAnimator.h"
#include "ui/UIController.h"
#include "util/ColorExtension.h"

#include <array>
#include <string>

namespace game
{
namespace
{
using namespace DialogLayout;

// The words the messages colour: a warning in coral, a reward in green, the currency in the
// HUD's coin colour.
constexpr platform::Color WarningColor{1.0f, 0.42f, 0.36f, 1.0f};
constexpr platform::Color RewardColor{0.45f, 0.90f, 0.45f, 1.0f};
constexpr platform::Color HintColor{0.75f, 0.77f, 0.85f, 1.0f};
constexpr platform::Color TrackColor{0.26f, 0.28f, 0.36f, 1.0f};
constexpr const char* CurrencyName = "Coin";

// The store pages of the game on both stores.
constexpr const char* AndroidStoreURL = "https://play.google.com/store/apps/details?id=com.pelmora.twinfield";
constexpr const char* IOSStoreURL = "https://apps.apple.com/ca/app/twinfield/id0?mt=8";

// Inside a card: from its centre, in canvas units.
constexpr float CardTitleY = 250.0f;
constexpr platform::Vector2 CardTitleSize{820.0f, 110.0f};
constexpr float CardMessageY = 30.0f;
constexpr platform::Vector2 CardMessageSize{800.0f, 290.0f};
constexpr float CardButtonsY = -215.0f;
constexpr float CardButtonsOffCentre = 210.0f;

constexpr float RateIconY = 410.0f;
constexpr platform::Vector2 RateIconSize{200.0f, 200.0f};
constexpr float RateTitleY = 250.0f;
constexpr platform::Vector2 RateTitleSize{820.0f, 100.0f};
constexpr float RateHintY = 160.0f;
constexpr float RateStarsY = 30.0f;
constexpr float StarSize = 130.0f;
constexpr float StarSpacing = 150.0f;
constexpr float RateSliderY = -100.0f;
constexpr platform::Vector2 RateSliderSize{720.0f, 36.0f};
constexpr float SliderHandleSize = 90.0f;
constexpr float RateSubmitY = -250.0f;
constexpr float RateLaterY = -405.0f;
constexpr platform::Vector2 RateButtonSize{520.0f, 140.0f};

// The screen's panel: the first child of its object, which its animator moves.
platform::RectTransform* PanelOf(UIScreen* screen, const char* kind)
{
    if (screen == nullptr || screen->Transform().ChildCount() == 0)
    {
        Debug::LogError(std::string("DialogLayout: no ") + kind + " screen with a panel to lay out");
        return nullptr;
    }
    return &platform::RectTransform::Of(screen->Transform().Child(0)->Object());
}

// Dialogs pop up from the centre rather than slide in.
void PopUpAnimation(UIScreen& screen)
{
    if (UIAnimator* animator = screen.GetComponent<UIAnimator>())
    {
        animator->SetDisplayAnimation(UIAnimator::DisplayAnimationType::ScaleSmallToNormalAtCenter);
        animator->SetHideAnimation(UIAnimator::HideAnimationType::ScaleNormalToSmallAtCenter);
    }
}

platform::RectTransform& Card(platform::RectTransform& panel, platform::Vector2 size)
{
    platform::RectTransform& card = Rect("Card", panel, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    // Taps on the card belong to the dialog, not to the background behind it.
    AddArt(card, "dialog_card.svg", platform::Color::White());
    return card;
}

platform::Text& CardText(const char* name, platform::RectTransform& card, float y, platform::Vector2 size,
                         float fontSize)
{
    platform::RectTransform& rect = Rect(name, card, {0.5f, 0.5f}, {0.0f, y}, size);
    platform::Text& text = Label("Text", rect, "");
    text.SetFontSize(fontSize);
    text.SetRichTextEnabled(true);
    text.SetWordWrap(true);
    text.SetColor(UIStyle::TextColor);
    return text;
}

platform::Text& CardTitle(platform::RectTransform& card, float y, platform::Vector2 size = CardTitleSize)
{
    platform::Text& title = CardText("Title", card, y, size, TitleFontSize);
    title.SetBold(true);
    title.SetColor(UIStyle::TitleColor);
    return title;
}

platform::Button& CardButton(const char* name, const char* text, platform::RectTransform& card,
                             platform::Vector2 position, platform::Vector2 size, const char* art,
                             std::function<void()> onClick)
{
    platform::Button& button = AddButton(name, text, card, position, std::move(onClick));
    platform::RectTransform::Of(button.Object()).SetSizeDelta(size);
    if (auto* image = button.Object().GetComponent<platform::Image>())
        image->SetSprite(UISprite(art));
    if (platform::Transform* label = button.Transform().Find("Label"))
    {
        auto* labelText = label->Object().GetComponent<platform::Text>();
        labelText->SetFontSize(ButtonFontSize);
        labelText->SetBold(true);
    }
    return button;
}

void BuildConfirm(UIConfirm& confirm, platform::RectTransform& panel)
{
    PopUpAnimation(confirm);
    platform::RectTransform& card = Card(panel, CardSize);
    confirm.SetTitleText(&CardTitle(card, CardTitleY));
    confirm.SetContentText(&CardText("Message", card, CardMessageY, CardMessageSize, MessageFontSize));
    CardButton("ConfirmNo", "No", card, {-CardButtonsOffCentre, CardButtonsY}, DialogButtonSize,
               "button_secondary.svg", [&confirm] { confirm.No(); });
    CardButton("ConfirmYes", "Yes", card, {CardButtonsOffCentre, CardButtonsY}, DialogButtonSize,
               "button.svg", [&confirm] { confirm.Yes(); });
}

void BuildInfo(UIInfo& info, platform::RectTransform& panel)
{
    PopUpAnimation(info);
    platform::RectTransform& card = Card(panel, CardSize);
    info.SetTitleText(&CardTitle(card, CardTitleY));
    info.SetContentText(&CardText("Message", card, CardMessageY, CardMessageSize, MessageFontSize));
    info.SetOkButton(&CardButton("InfoOk", "OK", card, {0.0f, CardButtonsY}, DialogButtonSize, "button.svg",
                                 [&info] { info.Ok(); }));
}

void BuildRateGame(UIRateGame& rate, platform::RectTransform& panel)
{
    PopUpAnimation(rate);
    platform::RectTransform& card = Card(panel, RateCardSize);
    rate.SetPanel(&card.Object());

    platform::RectTransform& icon = Rect("Icon", card, {0.5f, 0.5f}, {0.0f, RateIconY}, RateIconSize);
    platform::Image& iconImage = AddArt(icon, "icon.svg", platform::Color::White());
    iconImage.SetPreserveAspect(true);
    iconImage.SetRaycastTarget(false);
    rate.SetIconImage(&iconImage);
    rate.SetTitleText(&CardTitle(card, RateTitleY, RateTitleSize));
    platform::Text& hint = CardText("Hint", card, RateHintY, {820.0f, 60.0f}, 44.0f);
    hint.SetText("Slide to rate us");
    hint.SetColor(HintColor);

    std::array<platform::Image*, UIRateGame::StarCount> stars{};
    for (int i = 0; i < UIRateGame::StarCount; ++i)
    {
        const std::string name = "Star " + std::to_string(i + 1);
        const float x = (static_cast<float>(i) - 2.0f) * StarSpacing;
        platform::RectTransform& star =
            Rect(name.c_str(), card, {0.5f, 0.5f}, {x, RateStarsY}, {StarSize, StarSize});
        stars[i] = &AddArt(star, "star.svg", ColorExtension::HexToColor(UIRateGame::UnlitColorHex));
        stars[i]->SetPreserveAspect(true);
        stars[i]->SetRaycastTarget(false);
    }
    rate.SetStarImages(stars);

    platform::RectTransform& track =
        Rect("RateSlider", card, {0.5f, 0.5f}, {0.0f, RateSliderY}, RateSliderSize);
    AddArt(track, "slider_track.svg", TrackColor);
    platform::RectTransform& fill = platform::UIObject::Create("Fill", &track);
    platform::UIObject::Stretch(fill);
    AddArt(fill, "slider_track.svg", ColorExtension::HexToColor(UIRateGame::LitColorHex))
        .SetRaycastTarget(false);
    // The slider stretches the handle over the track's height: the size adds to that.
    platform::RectTransform& handle = Rect("Handle", track, {0.0f, 0.5f}, {0.0f, 0.0f},
                                           {SliderHandleSize, SliderHandleSize - RateSliderSize.y});
    AddArt(handle, "joystick_knob.svg", platform::Color::White()).SetRaycastTarget(false);
    auto& slider = track.Object().AddComponent<platform::Slider>();
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.SetValueWithoutNotify(0.0f);
    rate.SetStarSlider(&slider);

    // The submit button is light, so its label can take the lit and unlit colours.
    platform::Button& submit = CardButton("RateSubmit", "Submit", card, {0.0f, RateSubmitY}, RateButtonSize,
                                          "button_light.svg", [&rate] { rate.Yes(); });
    rate.SetSubmitButton(&submit);
    if (platform::Transform* labelRect = submit.Transform().Find("Label"))
    {
        platform::GameObject& label = labelRect->Object();
        auto* text = label.GetComponent<platform::Text>();
        text->SetRaycastTarget(true);
        auto& textButton = label.AddComponent<platform::Button>();
        textButton.OnClick().AddListener([&rate] { rate.Yes(); });
        rate.SetSubmitText(text);
        rate.SetSubmitTextButton(&textButton);
    }
    CardButton("RateLater", "Later", card, {0.0f, RateLaterY}, RateButtonSize, "button_secondary.svg",
               [&rate] { rate.No(); });
    rate.SetFeedbackEmailAddress(FeedbackEmailAddress);
}

// The settings of the game controller that only the dialogs read, where nothing set them.
void SetDialogSettings(GameController& game)
{
    if (game.CurrencyName().empty())
    {
        game.SetCurrencyName(CurrencyName);
        game.SetCurrencyColorType(GameController::CurrencyColorType::SetToColor);
        game.SetCurrencyColor(UIStyle::CoinColor);
    }
    if (game.DefaultIconSprite() == nullptr)
        game.SetDefaultIcon(UISprite("icon.svg"));
    game.SetWarningColor(WarningColor);
    game.SetRewardColor(RewardColor);
    if (game.AndroidURL().empty())
        game.SetAndroidURL(AndroidStoreURL);
    if (game.IOSURL().empty())
        game.SetIOSURL(IOSStoreURL);
}
} // namespace

void BuildDialogLayout(UIController& controller)
{
    if (auto* confirm = dynamic_cast<UIConfirm*>(controller.ScreenOf(UIController::UIType::Confirm)))
    {
        if (platform::RectTransform* panel = PanelOf(confirm, "confirm"))
            BuildConfirm(*confirm, *panel);
    }
    if (auto* info = dynamic_cast<UIInfo*>(controller.ScreenOf(UIController::UIType::Info)))
    {
        if (platform::RectTransform* panel = PanelOf(info, "info"))
            BuildInfo(*info, *panel);
    }
    if (auto* rate = dynamic_cast<UIRateGame*>(controller.ScreenOf(UIController::UIType::RateGame)))
    {
        if (platform::RectTransform* panel = PanelOf(rate, "rate"))
            BuildRateGame(*rate, *panel);
    }
    if (GameController* game = GameController::Instance())
        SetDialogSettings(*game);
}

} // namespace game
