#include "scenes/GameUI.h"

#include "gameplay/WorldController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "player/JoystickController.h"
#include "player/JoystickKnob.h"
#include "player/PelmoraJoystick.h"
#include "scenes/MenuLayout.h"
#include "scenes/ParkedRectHider.h"
#include "scenes/UIBuild.h"
#include "screens/UIConfirm.h"
#include "screens/UICredits.h"
#include "screens/UIGame.h"
#include "screens/UIGameContinue.h"
#include "screens/UIGameOver.h"
#include "screens/UIInfo.h"
#include "screens/UIMainMenu.h"
#include "screens/UIMission.h"
#include "screens/UIOptions.h"
#include "screens/UIPause.h"
#include "screens/UIRateGame.h"
#include "screens/UIShop.h"
#include "screens/UITutorial.h"
#include "ui/UIAnimator.h"
#include "ui/UIBackground.h"
#include "ui/UIController.h"

#include <functional>
#include <memory>
#include <string>

namespace game
{
namespace
{
using namespace GameUILayout;
using namespace UIStyle;

constexpr platform::Color JoystickBaseColor{1.0f, 1.0f, 1.0f, 0.75f};
constexpr platform::Color JoystickKnobColor{1.0f, 1.0f, 1.0f, 0.95f};
constexpr platform::Color SwitchColor{1.0f, 1.0f, 1.0f, 0.95f};
constexpr platform::Color HealthColor{0.35f, 0.85f, 0.40f, 1.0f};
constexpr platform::Vector2 HealthBarSize{600.0f, 40.0f};
constexpr float HealthBarFromTop = 90.0f;
// The bar sits in a dark rounded card a little larger than it, and its unfilled part shows a
// dark trough, so the bar reads as a bar at any health.
constexpr platform::Vector2 HealthBarBackPadding{28.0f, 28.0f};
constexpr platform::Color HealthBarBackColor{0.07f, 0.07f, 0.11f, 0.95f};
constexpr platform::Color HealthBarTroughColor{0.05f, 0.06f, 0.09f, 0.85f};
// The score and the coin total sit side by side under the health bar's card.
constexpr float TotalsFromTop = 185.0f;
constexpr float TotalsOffCentre = 200.0f;
constexpr platform::Vector2 TotalSize{360.0f, 70.0f};
constexpr float AlertFromBottom = 560.0f; // just under the lowest row on a 1920-high screen

// A screen: its object with the animator and the screen component, and the panel that moves.
template <class T>
T& AddScreen(platform::RectTransform& canvas, const char* name, platform::RectTransform*& panel)
{
    platform::RectTransform& rect = platform::UIObject::Create(name, &canvas);
    platform::UIObject::Stretch(rect);
    panel = &platform::UIObject::Create("Panel", &rect);
    platform::UIObject::Stretch(*panel);
    panel->Object().AddComponent<ParkedRectHider>();
    rect.Object().AddComponent<UIAnimator>();
    return rect.Object().AddComponent<T>();
}

template <class T> T& AddScreen(platform::RectTransform& canvas, const char* name)
{
    platform::RectTransform* panel = nullptr;
    return AddScreen<T>(canvas, name, panel);
}

void BuildTouchControls(platform::RectTransform& panel, GameUI& ui)
{
    platform::RectTransform& controls = platform::UIObject::Create("Touch Controls", &panel);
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
    platform::RectTransform& switchButton = Rect("Switch Button", controls, {0.0f, 0.0f}, SwitchButtonCentre,
                                                 {SwitchButtonSize, SwitchButtonSize});
    AddArt(switchButton, "switch_button.svg", SwitchColor).SetPreserveAspect(true);
    joystick.AddIgnoredRectTransform(switchButton);
    ui.SwitchButton = &switchButton;
    base.Object().SetActive(true);
}

void BuildHud(platform::RectTransform& panel, GameUI& ui)
{
    platform::RectTransform& back = Rect("Health Bar Back", panel, {0.5f, 1.0f}, {0.0f, -HealthBarFromTop},
                                         HealthBarSize + HealthBarBackPadding);
    AddArt(back, "panel.svg", HealthBarBackColor).SetRaycastTarget(false);
    platform::RectTransform& frame =
        Rect("Health Bar Frame", panel, {0.5f, 1.0f}, {0.0f, -HealthBarFromTop}, HealthBarSize);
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

    platform::RectTransform& score =
        Rect("Score", panel, {0.5f, 1.0f}, {-TotalsOffCentre, -TotalsFromTop}, TotalSize);
    ui.Game->SetScoreText(&Label("Score Text", score, "0"));
    platform::RectTransform& coin =
        Rect("Coin", panel, {0.5f, 1.0f}, {TotalsOffCentre, -TotalsFromTop}, TotalSize);
    platform::Text& coinText = Label("Coin Text", coin, "0");
    coinText.SetColor(CoinColor);
    ui.Game->SetCoinText(&coinText);

    platform::RectTransform& alert =
        Rect("Alert Text", panel, {0.5f, 0.0f}, {0.0f, AlertFromBottom}, {1000.0f, 60.0f});
    auto& alertText = alert.Object().AddComponent<platform::Text>();
    alertText.SetFontSize(40.0f);
    alertText.SetAlignment(platform::Text::Alignment::MiddleCenter);
    alertText.SetRichTextEnabled(true);
    alertText.SetRaycastTarget(false);
    ui.AlertText = &alertText;
}

} // namespace

void GoHome()
{
    UIController* ui = UIController::Instance();
    if (ui == nullptr)
        return;
    ui->DisplayUIMainMenu();
    if (WorldController* world = WorldController::Instance())
        world->ClearGame();
}

void PlayGame(platform::GameObject* touchControls)
{
    UIController* ui = UIController::Instance();
    if (ui == nullptr)
        return;
    ui->DisplayUIGame();
    if (ui->ActiveUI() != UIController::UIType::Game)
        return;
    // The world hides them on the main menu and at game over; a new game brings them back.
    if (touchControls != nullptr)
        touchControls->SetActive(true);
    if (WorldController* world = WorldController::Instance())
        world->StartGame();
}

GameUI BuildGameUI(platform::Engine& engine)
{
    GameUI ui;
    platform::GameObject& root = engine.CreateObject("UI Controller");
    root.SetActive(false);
    platform::RectTransform& canvas = platform::UIObject::CreateCanvas("UI Canvas", ReferenceResolution);
    canvas.Transform().SetParent(&root.Transform(), false);
    ui.Canvas = &canvas;
    auto& controller = root.AddComponent<UIController>();
    controller.SetFirstUI(UIController::FirstUIType::MainMenu);
    ui.Controller = &controller;

    platform::RectTransform* gamePanel = nullptr;
    platform::RectTransform* gameOverPanel = nullptr;
    // The game screen first: the others slide in over it.
    UIGame& game = AddScreen<UIGame>(canvas, "UIGame", gamePanel);
    UIScreen* const screens[] = {
        &game,
        &AddScreen<UIMainMenu>(canvas, "UIMainMenu"),
        &AddScreen<UIOptions>(canvas, "UIOptions"),
        &AddScreen<UICredits>(canvas, "UICredits"),
        &AddScreen<UIShop>(canvas, "UIShop"),
        &AddScreen<UIMission>(canvas, "UIMission"),
        &AddScreen<UIPause>(canvas, "UIPause"),
        &AddScreen<UIGameContinue>(canvas, "UIGameContinue"),
        &AddScreen<UIGameOver>(canvas, "UIGameOver", gameOverPanel),
        &AddScreen<UITutorial>(canvas, "UITutorial"),
        &AddScreen<UIRateGame>(canvas, "UIRateGame"),
        &AddScreen<UIConfirm>(canvas, "UIConfirm"),
        &AddScreen<UIInfo>(canvas, "UIInfo"),
    };
    for (UIScreen* screen : screens)
        controller.SetScreen(screen->Type(), screen);
    ui.Game = &game;

    BuildHud(*gamePanel, ui);
    BuildTouchControls(*gamePanel, ui);
    platform::GameObject* touchControls = ui.TouchControls;
    const auto play = [touchControls] { PlayGame(touchControls); };
    BuildMenuLayout(ui);
    AddButton("PlayAgain", "Play again", *gameOverPanel, {0.0f, 100.0f}, play);
    AddButton("Home", "Home", *gameOverPanel, {0.0f, -100.0f}, GoHome);
    root.SetActive(true);
    if (UIBackground* background = controller.Background())
        background->Object().AddComponent<ParkedRectHider>();

    platform::GameObject& joystickObject = engine.CreateObject("Joystick Controller");
    joystickObject.SetActive(false);
    joystickObject.AddComponent<JoystickController>().SetJoystickMode(
        JoystickController::JoystickMode::SingleJoystick);
    joystickObject.SetActive(true);
    return ui;
}

} // namespace game
