#include "scenes/GameOverLayout.h"

#include "diagnostics/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "scenes/UIBuild.h"
#include "screens/UIGameContinue.h"
#include "screens/UIGameOver.h"
#include "ui/UIController.h"

#include <string>
#include <utility>
#include <vector>

namespace game
{
namespace
{
using namespace UIStyle;

// In canvas units from the panel's centre (reference 1080 x 1920).
constexpr platform::Vector2 CardSize{900.0f, 1300.0f};
constexpr float CardY = 60.0f;
constexpr float TitleY = 560.0f;
constexpr float ScoreCaptionY = 435.0f;
constexpr float ScoreY = 330.0f;
constexpr float ScoreFontSize = 150.0f;
constexpr float BestY = 205.0f;
constexpr float BarsY = 20.0f;
constexpr float BarHeight = 170.0f;
constexpr float BarWidth = 50.0f;
constexpr float BarGap = 22.0f;
constexpr float SummaryY = -105.0f;
constexpr float PlayAgainY = -265.0f;
constexpr float HomeY = -435.0f;
constexpr platform::Vector2 SecondaryButtonSize{440.0f, 125.0f};
constexpr platform::Vector2 IconSize{80.0f, 80.0f};
constexpr float CaptionFontSize = 44.0f;
constexpr float BestFontSize = 58.0f;
constexpr float SummaryFontSize = 40.0f;
constexpr platform::Color BarTroughColor{0.95f, 0.85f, 0.65f, 1.0f};
constexpr platform::Color OlderBarColor{0.36f, 0.48f, 0.92f, 1.0f};

constexpr platform::Vector2 ContinueCardSize{860.0f, 1060.0f};
constexpr float ContinueCardY = 60.0f;
constexpr float ContinueTitleY = 390.0f;
constexpr float ContinueCountdownY = 175.0f;
constexpr float CountdownFontSize = 190.0f;
constexpr float ContinueBarY = 5.0f;
constexpr platform::Vector2 ContinueBarSize{680.0f, 44.0f};
constexpr float ContinueButtonY = -165.0f;
constexpr platform::Vector2 ContinueButtonSize{600.0f, 160.0f};
constexpr float NoThanksY = -325.0f;
constexpr platform::Color CountdownBarColor{0.24f, 0.75f, 0.42f, 1.0f};

platform::Text& Caption(const char* name, platform::RectTransform& parent, float y, float height,
                        const std::string& text, float fontSize, platform::Color color)
{
    platform::RectTransform& rect = Rect(name, parent, {0.5f, 0.5f}, {0.0f, y}, {CardSize.x - 80.0f, height});
    platform::Text& label = Label("Text", rect, text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    return label;
}

// A button of the given art and size with an icon left of its label; the label sits right of
// the icon so neither covers the other.
platform::Button& IconButton(const char* name, const char* text, platform::RectTransform& parent,
                             platform::Vector2 position, platform::Vector2 size, const char* art,
                             const char* icon, std::function<void()> onClick)
{
    platform::RectTransform& rect = Rect(name, parent, {0.5f, 0.5f}, position, size);
    AddArt(rect, art, ButtonColor);
    auto& button = rect.Object().AddComponent<platform::Button>();
    button.OnClick().AddListener(std::move(onClick));
    const float iconX = -size.x * 0.5f + 30.0f + IconSize.x * 0.5f;
    platform::RectTransform& iconRect = Rect("Icon", rect, {0.5f, 0.5f}, {iconX, 4.0f}, IconSize);
    auto& iconImage = AddArt(iconRect, icon, platform::Color::White());
    iconImage.SetPreserveAspect(true);
    iconImage.SetRaycastTarget(false);
    const float labelLeft = iconX + IconSize.x * 0.5f;
    const float labelWidth = size.x * 0.5f - labelLeft - 20.0f;
    platform::RectTransform& labelRect =
        Rect("Label", rect, {0.5f, 0.5f}, {labelLeft + labelWidth * 0.5f, 4.0f}, {labelWidth, size.y});
    platform::Text& label = Label("Text", labelRect, text);
    label.SetBold(true);
    return button;
}

// An action that runs only while its screen is on top: a second tap during the screen's hide
// animation, or a tap under a dialog, reaches nothing.
std::function<void()> WhileOnTop(const UIScreen& screen, std::function<void()> action)
{
    return [screen = screen.SelfRef().StaticCast<const UIScreen>(), action = std::move(action)]
    {
        if (const UIScreen* target = screen.Get(); target != nullptr && target->OnTop() && action)
            action();
    };
}

platform::RectTransform& Card(platform::RectTransform& panel, platform::Vector2 size, float y)
{
    platform::RectTransform& card = Rect("Card", panel, {0.5f, 0.5f}, {0.0f, y}, size);
    AddArt(card, "panel.svg", platform::Color::White());
    return card;
}

// A light trough with a filled image over it that shows how much of it is reached.
platform::Image& FilledBar(platform::RectTransform& trough, platform::Color color,
                           platform::Image::FillMethod method)
{
    trough.Object().AddComponent<platform::Image>().SetColor(BarTroughColor);
    platform::RectTransform& fillRect = platform::UIObject::Create("Fill", &trough);
    platform::UIObject::Stretch(fillRect);
    auto& fill = fillRect.Object().AddComponent<platform::Image>();
    fill.SetColor(color);
    fill.SetType(platform::Image::ImageType::Filled);
    fill.SetFillMethod(method);
    fill.SetRaycastTarget(false);
    return fill;
}

std::vector<platform::Image*> BuildScoreBars(platform::RectTransform& card)
{
    const float rowWidth = UIGameOver::ScoreListMax * BarWidth + (UIGameOver::ScoreListMax - 1) * BarGap;
    platform::RectTransform& row =
        Rect("Recent Scores", card, {0.5f, 0.5f}, {0.0f, BarsY - CardY}, {rowWidth, BarHeight});
    std::vector<platform::Image*> bars;
    // The newest score is the list's first and stands at the right, as time runs left to right.
    for (int i = 0; i < UIGameOver::ScoreListMax; ++i)
    {
        const float x = rowWidth * 0.5f - BarWidth * 0.5f - static_cast<float>(i) * (BarWidth + BarGap);
        const std::string name = "Score Bar " + std::to_string(i);
        platform::Image& fill =
            FilledBar(Rect(name.c_str(), row, {0.5f, 0.5f}, {x, 0.0f}, {BarWidth, BarHeight}),
                      i == 0 ? AccentColor : OlderBarColor, platform::Image::FillMethod::Vertical);
        fill.SetFillAmount(0.0f);
        bars.push_back(&fill);
    }
    return bars;
}

void BuildGameOver(platform::RectTransform& panel, UIGameOver& screen, std::function<void()> playAgain,
                   std::function<void()> home)
{
    platform::RectTransform& card = Card(panel, CardSize, CardY);
    const float top = -CardY; // card-relative offsets of the panel positions
    auto& title = Caption("Game Over Title", card, TitleY + top, 140.0f, "GAME OVER", 100.0f, InkColor);
    title.SetBold(true);
    Caption("Score Caption", card, ScoreCaptionY + top, 60.0f, "SCORE", CaptionFontSize, MutedInkColor);
    auto& score = Caption("Game Over Score", card, ScoreY + top, 180.0f, "0", ScoreFontSize, AccentColor);
    score.SetBold(true);
    screen.SetScoreLabel(&score, ScoreFontSize);
    auto& best = Caption("Game Over Best", card, BestY + top, 80.0f, "BEST: 0", BestFontSize, InkColor);
    best.SetBold(true);
    screen.SetHighScoreLabel(&best);
    screen.SetRecentScoreBars(BuildScoreBars(card));
    screen.SetRecentScoresLabel(
        &Caption("Recent Scores Summary", card, SummaryY + top, 60.0f, "", SummaryFontSize, MutedInkColor));

    IconButton("PlayAgain", "Play again", card, {0.0f, PlayAgainY + top}, MenuButtonSize, "button.svg",
               "icon_replay.svg", WhileOnTop(screen, std::move(playAgain)));
    IconButton("Home", "Home", card, {0.0f, HomeY + top}, SecondaryButtonSize, "button_plain.svg",
               "icon_home.svg", WhileOnTop(screen, std::move(home)));
}

void BuildContinue(platform::RectTransform& panel, UIGameContinue& screen)
{
    // Shown without the shared background: its own dim keeps the field quiet and takes the taps
    // that would otherwise reach the game screen's buttons.
    platform::RectTransform& dim = platform::UIObject::Create("Continue Dim", &panel);
    platform::UIObject::Stretch(dim);
    dim.Object().AddComponent<platform::Image>().SetColor(DimColor);

    platform::RectTransform& card = Card(panel, ContinueCardSize, ContinueCardY);
    const float top = -ContinueCardY;
    auto& title =
        Caption("Continue Title", card, ContinueTitleY + top, 140.0f, "CONTINUE?", 100.0f, InkColor);
    title.SetBold(true);
    auto& countdown = Caption("Continue Countdown", card, ContinueCountdownY + top, 220.0f, "10",
                              CountdownFontSize, AccentColor);
    countdown.SetBold(true);
    screen.SetCountdownText(&countdown);

    screen.SetProgressBarImage(
        &FilledBar(Rect("Continue Bar", card, {0.5f, 0.5f}, {0.0f, ContinueBarY + top}, ContinueBarSize),
                   CountdownBarColor, platform::Image::FillMethod::Horizontal));

    IconButton("Continue", "Continue", card, {0.0f, ContinueButtonY + top}, ContinueButtonSize,
               "button_green.svg", "icon_video.svg", [&screen] { screen.Yes(); });
    platform::RectTransform& noRect =
        Rect("NoThanks", card, {0.5f, 0.5f}, {0.0f, NoThanksY + top}, SecondaryButtonSize);
    auto& noButton = noRect.Object().AddComponent<platform::Button>();
    noButton.OnClick().AddListener([&screen] { screen.No(); });
    // A plain text button: declining should not look like the offer.
    auto& noBack = noRect.Object().AddComponent<platform::Image>();
    noBack.SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    auto& noLabel = Label("Label", noRect, "No thanks");
    noLabel.SetColor(MutedInkColor);
    noRect.Object().SetActive(false);
    screen.SetNoButtonObject(&noRect.Object());
}

template <class Screen> Screen* ScreenOn(platform::RectTransform& panel)
{
    platform::Transform* parent = panel.Transform().Parent();
    Screen* screen = parent != nullptr ? parent->Object().GetComponent<Screen>() : nullptr;
    if (screen == nullptr)
        Debug::LogError("GameOverLayout: the panel " + panel.Object().Name() +
                        " is not on the screen it lays out");
    return screen;
}
} // namespace

void BuildGameOverLayout(platform::RectTransform& gameOverPanel, platform::RectTransform& continuePanel,
                         std::function<void()> playAgain, std::function<void()> home)
{
    if (UIGameOver* gameOver = ScreenOn<UIGameOver>(gameOverPanel))
        BuildGameOver(gameOverPanel, *gameOver, std::move(playAgain), std::move(home));
    // The offer stays switched off, as the screen starts: a continue only ends the game like
    // declining it, so a video would buy the player nothing.
    if (UIGameContinue* gameContinue = ScreenOn<UIGameContinue>(continuePanel))
        BuildContinue(continuePanel, *gameContinue);
}

} // namespace game
