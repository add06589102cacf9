#include "scenes/HudLayout.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "player/JoystickKnob.h"
#include "player/PelmoraJoystick.h"
#include "scenes/GameUI.h"
#include "scenes/SafeAreaRect.h"
#include "scenes/UIBuild.h"
#include "screens/UIGame.h"
#include "screens/UIViewCoin.h"
#include "screens/UIViewScore.h"

namespace game
{
namespace
{
using namespace HudLayout;
using namespace UIStyle;

constexpr platform::Color JoystickBaseColor{1.0f, 1.0f, 1.0f, 0.75f};
constexpr platform::Color JoystickKnobColor{1.0f, 1.0f, 1.0f, 0.95f};
constexpr platform::Color SwitchColor{1.0f, 1.0f, 1.0f, 0.95f};
constexpr platform::Color HealthColor{0.35f, 0.85f, 0.40f, 1.0f};
// The bar sits in a dark rounded card a little larger than it, and its unfilled part shows a
// dark trough, so the bar reads as a bar at any health.
constexpr platform::Vector2 HealthBarBackPadding{28.0f, 28.0f};
constexpr platform::Color HealthBarBackColor{0.07f, 0.07f, 0.11f, 0.95f};
constexpr platform::Color HealthBarTroughColor{0.05f, 0.06f, 0.09f, 0.85f};
constexpr float IconSize = 72.0f;
constexpr float TotalFontSize = 54.0f;
constexpr float MissionFontSize = 34.0f;
constexpr float MissionCounterFontSize = 42.0f;
constexpr float MissionCompleteFontSize = 29.0f;
// Where the counter ends and "/target" begins, from the bar's right end.
constexpr float MissionCounterSplit = 128.0f;
constexpr float MissionCounterAreaWidth = 236.0f;
constexpr platform::Color MissionTargetColor{0.80f, 0.82f, 0.88f, 1.0f};
constexpr platform::Vector2 RewardButtonSize{250.0f, 92.0f};
constexpr float RewardFontSize = 40.0f;
constexpr float RewardIconSize = 60.0f;
constexpr float AlertFromBottom = 560.0f; // just under the lowest row on a 1920-high screen

// A rectangle whose pivot sits on its anchor point: an anchor at a corner or an edge puts the
// rectangle inside that corner or edge, position measured inwards from there.
platform::RectTransform& Pinned(const char* name, platform::RectTransform& parent, platform::Vector2 anchor,
                                platform::Vector2 position, platform::Vector2 size)
{
    platform::RectTransform& rect = Rect(name, parent, anchor, position, size);
    rect.SetPivot(anchor);
    return rect;
}

// A full-size child that follows the screen's safe area.
platform::RectTransform& SafeArea(const char* name, platform::RectTransform& parent)
{
    platform::RectTransform& area = platform::UIObject::Create(name, &parent);
    platform::UIObject::Stretch(area);
    area.Object().AddComponent<SafeAreaRect>();
    return area;
}

platform::Image& Icon(const char* name, platform::RectTransform& parent, const char* file, float fromLeft)
{
    platform::RectTransform& icon =
        Pinned(name, parent, {0.0f, 0.5f}, {fromLeft, 0.0f}, {IconSize, IconSize});
    platform::Image& image = AddArt(icon, file, platform::Color::White());
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// A label over part of its parent: from left to right (canvas units from the parent's edges).
platform::Text& InsetLabel(const char* name, platform::RectTransform& parent, const std::string& text,
                           float left, float right, platform::Alignment alignment, float fontSize)
{
    platform::Text& label = Label(name, parent, text);
    platform::RectTransform& rect = platform::RectTransform::Of(label.Object());
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({-(left + right), 0.0f});
    rect.SetAnchoredPosition({(left - right) * 0.5f, 0.0f});
    label.SetAlignment(alignment);
    label.SetFontSize(fontSize);
    return label;
}

// A pill with an icon and a total counted by its view.
template <class View>
View& AddTotal(const char* name, const char* textName, platform::RectTransform& parent,
               platform::Vector2 anchor, const char* iconFile, platform::Color textColor)
{
    const float inwards = anchor.x < 0.5f ? EdgeMargin : -EdgeMargin;
    platform::RectTransform& pill = Pinned(name, parent, anchor, {inwards, -TopMargin}, TotalPillSize);
    AddArt(pill, "hud_pill.svg", platform::Color::White()).SetRaycastTarget(false);
    Icon("Icon", pill, iconFile, 14.0f);
    platform::Text& text = InsetLabel(textName, pill, "0", IconSize + 20.0f, 18.0f,
                                      platform::Alignment::MiddleCenter, TotalFontSize);
    text.SetBold(true);
    text.SetColor(textColor);
    View& view = pill.Object().AddComponent<View>();
    view.SetText(&text);
    return view;
}

void BuildHealthBar(platform::RectTransform& top, GameUI& ui)
{
    const float centreFromTop = TopMargin + TotalPillSize.y * 0.5f;
    platform::RectTransform& back = Rect("Health Bar Back", top, {0.5f, 1.0f}, {0.0f, -centreFromTop},
                                         HealthBarSize + HealthBarBackPadding);
    AddArt(back, "panel.svg", HealthBarBackColor).SetRaycastTarget(false);
    platform::RectTransform& frame =
        Rect("Health Bar Frame", top, {0.5f, 1.0f}, {0.0f, -centreFromTop}, HealthBarSize);
    frame.Object().AddComponent<platform::Image>().SetColor(HealthBarTroughColor);
    platform::RectTransform& bar = platform::UIObject::Create("Health Bar", &frame);
    platform::UIObject::Stretch(bar);
    auto& image = bar.Object().AddComponent<platform::Image>();
    image.SetColor(HealthColor);
    image.SetType(platform::Image::ImageType::Filled);
    image.SetFillMethod(platform::Image::FillMethod::Horizontal);
    image.SetRaycastTarget(false);
    ui.HealthBar = &image;
    ui.HealthText = &Label("Health Text", frame, "100");
    ui.HealthText->SetFontSize(38.0f);
    ui.HealthText->SetBold(true);
}

void BuildMissionLine(platform::RectTransform& top, UIGame& game)
{
    platform::RectTransform& line = platform::UIObject::Create("Mission", &top);
    line.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    line.SetPivot({0.5f, 1.0f});
    line.SetAnchoredPosition({0.0f, -MissionBarFromTop});
    line.SetSizeDelta({-2.0f * EdgeMargin, MissionBarHeight});
    AddArt(line, "hud_bar.svg", platform::Color::White()).SetRaycastTarget(false);
    Icon("Mission Icon", line, "mission_flag.svg", 10.0f)
        .Object()
        .Transform()
        .SetLocalScale({0.8f, 0.8f, 1.0f});

    platform::Text& content =
        InsetLabel("Mission Content Text", line, "", IconSize + 8.0f, MissionCounterAreaWidth,
                   platform::Alignment::MiddleLeft, MissionFontSize);
    content.SetWordWrap(true);
    game.SetMissionContentText(&content);

    platform::RectTransform& counter =
        Pinned("Mission Counter", line, {1.0f, 0.5f}, {-MissionCounterSplit, 0.0f},
               {MissionCounterAreaWidth - MissionCounterSplit, MissionBarHeight});
    platform::Text& current = Label("Mission Counter Text", counter, "");
    current.SetAlignment(platform::Alignment::MiddleRight);
    current.SetFontSize(MissionCounterFontSize);
    current.SetBold(true);
    game.SetMissionCurrentCounterText(&current);
    platform::RectTransform& target = Pinned("Mission Target", line, {1.0f, 0.5f}, {-EdgeMargin, 0.0f},
                                             {MissionCounterSplit - EdgeMargin, MissionBarHeight});
    platform::Text& max = Label("Mission Max Counter Text", target, "");
    max.SetAlignment(platform::Alignment::MiddleLeft);
    max.SetFontSize(MissionCounterFontSize);
    max.SetColor(MissionTargetColor);
    game.SetMissionMaxCounterText(&max);

    // Over the counter's place: a completed mission shows no counter.
    platform::RectTransform& complete = Pinned("Mission Complete", line, {1.0f, 0.5f}, {-EdgeMargin, 0.0f},
                                               {MissionCounterAreaWidth - EdgeMargin, MissionBarHeight});
    platform::Text& completeText = Label("Mission Complete Text", complete, "Mission\nComplete!");
    completeText.SetFontSize(MissionCompleteFontSize);
    completeText.SetBold(true);
    completeText.SetColor(TitleColor);
    completeText.Object().SetActive(false);
    game.SetMissionCompleteText(&completeText);
}

void BuildTouchControls(platform::RectTransform& area, GameUI& ui)
{
    platform::RectTransform& controls = platform::UIObject::Create("Touch Controls", &area);
    platform::UIObject::Stretch(controls);
    ui.TouchControls = &controls.Object();

    platform::RectTransform& base =
        Rect("Joystick", controls, {0.0f, 0.0f}, JoystickCentre, {JoystickBaseSize, JoystickBaseSize});
    base.Object().SetActive(false);
    AddArt(base, "joystick_base.svg", JoystickBaseColor);
    platform::RectTransform& knob =
        Rect("Knob", base, {0.5f, 0.5f}, {0.0f, 0.0f}, {JoystickKnobSize, JoystickKnobSize});
    AddArt(knob, "joystick_knob.svg", JoystickKnobColor).SetRaycastTarget(false);
    knob.Object().AddComponent<JoystickKnob>();
    auto& joystick = base.Object().AddComponent<PelmoraJoystick>();
    joystick.SetKnobMovementRadius(KnobMovementRadius);
    joystick.SetInputRadius(JoystickInputRadius);
    joystick.SetTapRadius(JoystickTapRadius);
    ui.Joystick = &joystick;

    // The world controller reads taps on it itself; the joystick must not take them as input.
    platform::RectTransform& switchButton =
        Rect("Switch Button", controls, {1.0f, 0.0f}, {-SwitchButtonCentre.x, SwitchButtonCentre.y},
             {SwitchButtonSize, SwitchButtonSize});
    AddArt(switchButton, "switch_button.svg", SwitchColor).SetPreserveAspect(true);
    joystick.AddIgnoredRectTransform(switchButton);
    ui.SwitchButton = &switchButton;
    base.Object().SetActive(true);
}

// A button of the game's art with the video icon on the left, a short label and, when given, the
// reward's icon on the right.
platform::GameObject& AddRewardButton(const char* name, platform::RectTransform& area, const char* text,
                                      const char* rewardIconFile, void (UIGame::*tapped)(), UIGame& game)
{
    platform::RectTransform& rect =
        Pinned(name, area, {1.0f, 1.0f}, {-EdgeMargin, -TopMargin}, RewardButtonSize);
    AddArt(rect, "button.svg", ButtonColor);
    Icon("Icon", rect, "reward_video.svg", 8.0f);
    const float right = rewardIconFile != nullptr ? RewardIconSize + 8.0f : 14.0f;
    platform::Text& label = InsetLabel("Label", rect, text, IconSize + 4.0f, right,
                                       platform::Alignment::MiddleCenter, RewardFontSize);
    label.SetBold(true);
    if (rewardIconFile != nullptr)
    {
        platform::RectTransform& icon =
            Pinned("Reward Icon", rect, {1.0f, 0.5f}, {-12.0f, 2.0f}, {RewardIconSize, RewardIconSize});
        AddArt(icon, rewardIconFile, platform::Color::White()).SetRaycastTarget(false);
    }
    UIGame* target = &game;
    rect.Object().AddComponent<platform::Button>().OnClick().AddListener([target, tapped]
                                                                         { (target->*tapped)(); });
    return rect.Object();
}
} // namespace

void BuildHudLayout(platform::RectTransform& screen, platform::RectTransform& panel, GameUI& ui)
{
    UIGame& game = *ui.Game;
    platform::RectTransform& area = SafeArea("Safe Area", panel);

    game.SetViewScore(
        &AddTotal<UIViewScore>("Score", "Score Text", area, {0.0f, 1.0f}, "floating_score.svg", TextColor));
    game.SetViewCoin(
        &AddTotal<UIViewCoin>("Coin", "Coin Text", area, {1.0f, 1.0f}, "floating_coin.svg", CoinColor));
    BuildHealthBar(area, ui);
    BuildMissionLine(area, game);

    platform::RectTransform& alert =
        Rect("Alert Text", area, {0.5f, 0.0f}, {0.0f, AlertFromBottom}, {1000.0f, 60.0f});
    auto& alertText = alert.Object().AddComponent<platform::Text>();
    alertText.SetFontSize(40.0f);
    alertText.SetAlignment(platform::Alignment::MiddleCenter);
    alertText.SetRichTextEnabled(true);
    alertText.SetRaycastTarget(false);
    ui.AlertText = &alertText;

    BuildTouchControls(area, ui);

    // Beside the panel: offered on the screens outside play, where the coin counter is not shown.
    platform::RectTransform& offers = SafeArea("Reward Area", screen);
    game.SetRewardBasedVideoAdCurrencyButtonObject(&AddRewardButton(
        "RewardCoins", offers, "Free", "floating_coin.svg", &UIGame::RewardBasedVideoAdCurrencyTapped, game));
    game.SetRewardBasedVideoAdAdsTemporarilyDisabledButtonObject(
        &AddRewardButton("RewardNoAds", offers, "1 hour", "no_ads.svg",
                         &UIGame::RewardBasedVideoAdsTemporarilyDisabledTapped, game));
}

} // namespace game
