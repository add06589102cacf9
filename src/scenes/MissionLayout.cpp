#include "scenes/MissionLayout.h"

#include "missions/Mission.h"
#include "missions/MissionController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIObject.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/HudLayout.h"
#include "scenes/UIBuild.h"
#include "screens/UIGame.h"
#include "screens/UIMission.h"
#include "screens/UIViewCoin.h"
#include "ui/UIController.h"
#include "ui/UIRectTransformScaleAnimator.h"

#include <string>

namespace game
{
namespace
{
using namespace UIStyle;
using platform::Vector2;

// In canvas units (reference 1080 x 1920), from the centre of the parent unless said otherwise.
constexpr Vector2 CardSize{1010.0f, 1620.0f};
constexpr float CardY = -70.0f;
constexpr float TitleFromTop = 115.0f;
constexpr float HeaderFontSize = 96.0f;
constexpr float ListFromTop = 215.0f;
constexpr float ListFromBottom = 215.0f;
constexpr float ListSideInset = 35.0f;
constexpr float BackFromBottom = 110.0f;
constexpr float ListPadding = 14.0f;
constexpr float RowSpacing = 18.0f;
constexpr Vector2 RowSize{920.0f, 204.0f};
constexpr float BadgeSize = 118.0f;
constexpr float BadgeX = -RowSize.x * 0.5f + 28.0f + BadgeSize * 0.5f;
constexpr float MiddleLeft = -RowSize.x * 0.5f + 170.0f;
constexpr float MiddleRight = 180.0f;
constexpr float RightColumnX = 325.0f;
constexpr float RightColumnWidth = 230.0f;
constexpr float ContentFontSize = 40.0f;
constexpr float CounterFontSize = 32.0f;
constexpr float RewardFontSize = 50.0f;
constexpr float BadgeFontSize = 52.0f;
constexpr float HintFontSize = 54.0f;
constexpr float LockedFontSize = 38.0f;
constexpr Vector2 ProgressSize{MiddleRight - MiddleLeft, 46.0f};
constexpr Vector2 ClaimButtonSize{220.0f, 74.0f};
constexpr Vector2 RewardIconSize{66.0f, 66.0f};
constexpr platform::Color ProgressColor{0.18f, 0.77f, 0.71f, 1.0f};  // the teal of the art
constexpr platform::Color ClaimedColor{0.24f, 0.75f, 0.42f, 1.0f};   // the green of the art
constexpr platform::Color LockedTextColor{1.0f, 0.97f, 0.91f, 1.0f}; // cream
constexpr platform::Color LockedMutedColor{0.72f, 0.73f, 0.80f, 1.0f};

platform::Text& TextIn(const char* name, platform::RectTransform& parent, Vector2 position, Vector2 size,
                       const std::string& text, float fontSize, platform::Color color,
                       platform::Alignment alignment = platform::Alignment::MiddleCenter)
{
    platform::RectTransform& rect = Rect(name, parent, {0.5f, 0.5f}, position, size);
    platform::Text& label = Label("Text", rect, text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    return label;
}

platform::Image& ArtIn(const char* name, platform::RectTransform& parent, Vector2 position, Vector2 size,
                       const char* file)
{
    platform::RectTransform& rect = Rect(name, parent, {0.5f, 0.5f}, position, size);
    platform::Image& image = AddArt(rect, file, platform::Color::White());
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// One row: its mission is its place in the list.
void BuildRow(platform::RectTransform& content, int index)
{
    const std::string number = std::to_string(index + 1);
    platform::RectTransform& row = platform::UIObject::Create("Mission Row " + number, &content);
    row.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    row.SetSizeDelta(RowSize);
    platform::Image& background = AddArt(row, "mission_row.svg", platform::Color::White());
    auto& button = row.Object().AddComponent<platform::Button>();
    button.SetTargetGraphic(&background);
    Mission& mission = row.Object().AddComponent<Mission>();
    const platform::Ref<Mission> missionRef = mission.SelfRef().StaticCast<Mission>();
    button.OnClick().AddListener(
        [missionRef]
        {
            if (Mission* target = missionRef.Get())
                target->ClaimReward();
        });

    platform::RectTransform& body = Rect("Body", row, {0.5f, 0.5f}, {0.0f, 0.0f}, RowSize);
    Mission::Parts parts;
    ArtIn("Badge", body, {BadgeX, 0.0f}, {BadgeSize, BadgeSize}, "mission_badge.svg");
    TextIn("Badge Number", body, {BadgeX, 2.0f}, {BadgeSize, BadgeSize}, number, BadgeFontSize,
           platform::Color::White())
        .SetBold(true);

    const float middleX = (MiddleLeft + MiddleRight) * 0.5f;
    parts.ContentText = &TextIn("Content", body, {middleX, 34.0f}, {MiddleRight - MiddleLeft, 110.0f}, "",
                                ContentFontSize, InkColor, platform::Alignment::MiddleLeft);
    parts.ContentText->SetWordWrap(true);

    platform::RectTransform& track = Rect("Progress", body, {0.5f, 0.5f}, {middleX, -54.0f}, ProgressSize);
    AddArt(track, "progress_track.svg", platform::Color::White()).SetRaycastTarget(false);
    platform::RectTransform& fillRect = platform::UIObject::Create("Fill", &track);
    platform::UIObject::Stretch(fillRect);
    fillRect.SetSizeDelta({-10.0f, -12.0f});
    auto& fill = fillRect.Object().AddComponent<platform::Image>();
    fill.SetColor(ProgressColor);
    fill.SetType(platform::Image::ImageType::Filled);
    fill.SetFillMethod(platform::Image::FillMethod::Horizontal);
    fill.SetRaycastTarget(false);
    parts.ProgressFill = &fill;
    parts.CounterText = &TextIn("Counter", track, {0.0f, 0.0f}, ProgressSize, "", CounterFontSize, InkColor);
    parts.CounterText->SetBold(true);

    platform::RectTransform& reward =
        Rect("Reward", body, {0.5f, 0.5f}, {RightColumnX, 36.0f}, {RightColumnWidth, 90.0f});
    parts.RewardContainerObject = &reward.Object();
    platform::Image& coin = ArtIn("Coin", reward, {-62.0f, 0.0f}, RewardIconSize, "floating_coin.svg");
    parts.CoinRectTransform = &platform::RectTransform::Of(coin.Object());
    parts.CoinRewardText = &TextIn("Amount", reward, {40.0f, 0.0f}, {140.0f, 90.0f}, "", RewardFontSize,
                                   AccentColor, platform::Alignment::MiddleLeft);
    parts.CoinRewardText->SetBold(true);

    platform::RectTransform& claim =
        Rect("Tap To Claim", body, {0.5f, 0.5f}, {RightColumnX, -52.0f}, ClaimButtonSize);
    AddArt(claim, "button_green.svg", platform::Color::White()).SetRaycastTarget(false);
    TextIn("Label", claim, {0.0f, 3.0f}, ClaimButtonSize, "CLAIM!", 36.0f, platform::Color::White())
        .SetBold(true);
    auto& pulse = claim.Object().AddComponent<UIRectTransformScaleAnimator>();
    pulse.SetAnimationScale({1.1f, 1.1f});
    pulse.SetDuration(0.35f);
    pulse.SetNextAnimationDelay(0.3f);
    // The screen is also shown over a paused game on its way from the game-over offer.
    pulse.SetAnimateOnPause(true);
    parts.TapToClaimTextObject = &claim.Object();

    platform::RectTransform& claimed =
        Rect("Claimed", body, {0.5f, 0.5f}, {RightColumnX, 0.0f}, {RightColumnWidth, 150.0f});
    ArtIn("Check", claimed, {0.0f, 28.0f}, {84.0f, 84.0f}, "check.svg");
    TextIn("Label", claimed, {0.0f, -44.0f}, {RightColumnWidth, 50.0f}, "CLAIMED", 34.0f, ClaimedColor)
        .SetBold(true);
    parts.ClaimedTextObject = &claimed.Object();

    // Over the badge and the description only: a locked mission still shows what it pays.
    const float lockedWidth = RowSize.x - RightColumnWidth - 20.0f;
    const float lockedX = (lockedWidth - RowSize.x) * 0.5f;
    platform::RectTransform& locked =
        Rect("Locked", body, {0.5f, 0.5f}, {lockedX, 0.0f}, {lockedWidth, RowSize.y});
    AddArt(locked, "mission_row_locked.svg", platform::Color::White()).SetRaycastTarget(false);
    parts.LockedBackgroundObject = &locked.Object();
    const float lockX = BadgeX - lockedX;
    platform::RectTransform& lockedFar =
        Rect("Lock", locked, {0.5f, 0.5f}, {0.0f, 0.0f}, {lockedWidth, RowSize.y});
    ArtIn("Lock Icon", lockedFar, {lockX, 0.0f}, {96.0f, 96.0f}, "lock.svg");
    TextIn("Text", lockedFar, {70.0f, 0.0f}, {lockedWidth - 220.0f, RowSize.y},
           "Mission " + number + " is locked", LockedFontSize, LockedMutedColor);
    parts.LockedImageObject = &lockedFar.Object();
    platform::RectTransform& info =
        Rect("Info", locked, {0.5f, 0.5f}, {0.0f, 0.0f}, {lockedWidth, RowSize.y});
    ArtIn("Next Icon", info, {lockX, 0.0f}, {BadgeSize, BadgeSize}, "mission_badge.svg");
    TextIn("Number", info, {lockX, 2.0f}, {BadgeSize, BadgeSize}, number, BadgeFontSize,
           platform::Color::White())
        .SetBold(true);
    TextIn("Text", info, {70.0f, 0.0f}, {lockedWidth - 220.0f, RowSize.y},
           "Complete the mission above to unlock", LockedFontSize, LockedTextColor)
        .SetWordWrap(true);
    parts.LockedInfoTextObject = &info.Object();

    parts.IncompleteText =
        &TextIn("Not Yet", body, {0.0f, 0.0f}, RowSize, "Not complete yet!", HintFontSize, AccentColor);
    parts.IncompleteText->SetBold(true);
    parts.MissionButton = &button;
    mission.SetParts(parts);
}
} // namespace

void BuildMissionLayout(platform::Engine& engine, UIController& controller, UIGame& game)
{
    MissionController& missions = engine.CreateObject("MissionController").AddComponent<MissionController>();
    const platform::Ref<UIGame> gameRef = game.SelfRef().StaticCast<UIGame>();
    missions.SetMissionInfoChanged(
        [gameRef]
        {
            if (UIGame* hud = gameRef.Get())
            {
                hud->UpdateMissionInfo();
                hud->FlairMissionInfo();
            }
        });

    auto* screen = dynamic_cast<UIMission*>(controller.ScreenOf(UIController::UIType::Mission));
    if (screen == nullptr || screen->Transform().ChildCount() == 0)
        return;
    platform::RectTransform& panel = platform::RectTransform::Of(screen->Transform().Child(0)->Object());
    platform::RectTransform& card = Rect("Missions Card", panel, {0.5f, 0.5f}, {0.0f, CardY}, CardSize);
    AddArt(card, "panel.svg", platform::Color::White()).SetRaycastTarget(false);
    platform::RectTransform& title =
        Rect("Missions Title", card, {0.0f, 1.0f}, {60.0f, -TitleFromTop}, {560.0f, 140.0f});
    title.SetPivot({0.0f, 0.5f});
    platform::Text& titleText = Label("Text", title, "MISSIONS");
    titleText.SetFontSize(HeaderFontSize);
    titleText.SetBold(true);
    titleText.SetColor(InkColor);
    titleText.SetAlignment(platform::Alignment::MiddleLeft);

    // The list: a masked viewport that scrolls a column of rows sized to fit them.
    platform::RectTransform& viewport = platform::UIObject::Create("Missions List", &card);
    viewport.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    viewport.SetSizeDelta({-2.0f * ListSideInset, -(ListFromBottom + ListFromTop)});
    viewport.SetAnchoredPosition({0.0f, (ListFromBottom - ListFromTop) * 0.5f});
    viewport.Object().AddComponent<platform::Image>().SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    viewport.Object().AddComponent<platform::RectMask>();
    auto& scroll = viewport.Object().AddComponent<platform::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovement(platform::ScrollRect::MovementType::Elastic);
    platform::RectTransform& content = platform::UIObject::Create("Rows", &viewport);
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({0.0f, 0.0f});
    auto& column = content.Object().AddComponent<platform::VerticalLayoutGroup>();
    column.SetPadding({0.0f, 0.0f, ListPadding, ListPadding});
    column.SetSpacing(RowSpacing);
    column.SetChildAlignment(platform::Alignment::UpperCenter);
    content.Object().AddComponent<platform::ContentSizeFitter>().SetVerticalFit(
        platform::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetContent(&content);
    for (int index = 0; index < MissionTypeCount; ++index)
        BuildRow(content, index);

    // A row takes a tap only while its centre is inside the list's window.
    platform::RectTransform& top = Rect("List Top", viewport, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    platform::RectTransform& bottom = Rect("List Bottom", viewport, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    for (Mission* row : content.Object().GetComponentsInChildren<Mission>(true))
    {
        Mission::Parts parts = row->RowParts();
        parts.TopBoundary = &top;
        parts.BottomBoundary = &bottom;
        row->SetParts(parts);
    }

    platform::Button& back =
        AddButton("MissionsBack", "Back", card, {0.0f, 0.0f},
                  [screenRef = screen->SelfRef().StaticCast<UIMission>()]
                  {
                      const UIMission* missionScreen = screenRef.Get();
                      UIController* ui = UIController::Instance();
                      if (missionScreen != nullptr && missionScreen->OnTop() && ui != nullptr)
                          ui->UIHide();
                  });
    platform::RectTransform& backRect = platform::RectTransform::Of(back.Object());
    backRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    backRect.SetAnchoredPosition({0.0f, BackFromBottom});

    // The coin counter in the header, in front of the list while the screen is shown: the
    // claimed coins fly to it.
    platform::RectTransform& pill = Rect("Missions Coin", card, {1.0f, 1.0f}, {-50.0f, -TitleFromTop},
                                         HudLayout::TotalPillSize + Vector2{40.0f, 0.0f});
    pill.SetPivot({1.0f, 0.5f});
    AddArt(pill, "hud_pill.svg", platform::Color::White()).SetRaycastTarget(false);
    platform::RectTransform& icon = Rect("Icon", pill, {0.0f, 0.5f}, {14.0f, 0.0f}, {72.0f, 72.0f});
    icon.SetPivot({0.0f, 0.5f});
    AddArt(icon, "floating_coin.svg", platform::Color::White()).SetRaycastTarget(false);
    platform::RectTransform& amountRect =
        Rect("Amount", pill, {0.5f, 0.5f}, {44.0f, 0.0f}, {HudLayout::TotalPillSize.x - 70.0f, 80.0f});
    platform::Text& amount = Label("Missions Coin Text", amountRect, "0");
    amount.SetFontSize(54.0f);
    amount.SetBold(true);
    amount.SetColor(CoinColor);
    UIViewCoin& view = pill.Object().AddComponent<UIViewCoin>();
    view.SetText(&amount);

    screen->SetCoinContainerRectTransform(&pill);
    screen->SetCoinRectTransform(&icon);
    screen->SetMissionContainerRectTransform(&content);
    screen->SetCoinView(&view);
}

} // namespace game
