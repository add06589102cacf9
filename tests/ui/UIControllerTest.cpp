#include "UIScene.h"
#include "platform/core/Journal.h"

#include <gtest/gtest.h>

namespace
{
using game::UIController;
using UIType = UIController::UIType;
using Op = void (UIController::*)();
using Stack = std::vector<UIType>;

constexpr UIType D = UIType::Display;

std::string StackText(const Stack& stack)
{
    std::string text = "[";
    for (size_t i = 0; i < stack.size(); ++i)
        text += (i ? ", " : "") + std::string(UIController::Name(stack[i]));
    return text + "]";
}

// The ways to bring the controller to each active screen, through its own switches.
const std::vector<Op> AtMainMenu = {&UIController::DisplayUIMainMenu};
const std::vector<Op> AtGame = {&UIController::DisplayUIMainMenu, &UIController::DisplayUIGame};
const std::vector<Op> AtPause = {&UIController::DisplayUIMainMenu, &UIController::DisplayUIGame,
                                 &UIController::DisplayUIPause};
const std::vector<Op> AtGameOver = {&UIController::DisplayUIMainMenu, &UIController::DisplayUIGame,
                                    &UIController::DisplayUIGameOver};
const std::vector<Op> AtGameContinue = {&UIController::DisplayUIMainMenu, &UIController::DisplayUIGame,
                                        &UIController::DisplayUIGameContinue};
const std::vector<Op> AtTutorial = {&UIController::DisplayUIMainMenu, &UIController::DisplayUIGame,
                                    &UIController::DisplayUITutorial};
const std::vector<Op> AtOptions = {&UIController::DisplayUIMainMenu, &UIController::DisplayUIOptions};
const std::vector<Op> AtCredits = {&UIController::DisplayUIMainMenu, &UIController::DisplayUICredits};
const std::vector<Op> AtShop = {&UIController::DisplayUIMainMenu, &UIController::DisplayUIShop};
const std::vector<Op> AtMission = {&UIController::DisplayUIMainMenu, &UIController::DisplayUIMission};
const std::vector<Op> AtMenuConfirm = {&UIController::DisplayUIMainMenu, &UIController::DisplayUIConfirm};
const std::vector<Op> AtMenuInfo = {&UIController::DisplayUIMainMenu, &UIController::DisplayUIInfo};
const std::vector<Op> AtMenuRate = {&UIController::DisplayUIMainMenu, &UIController::DisplayUIRateGame};
const std::vector<Op> AtGameOverInfo = {&UIController::DisplayUIMainMenu, &UIController::DisplayUIGame,
                                        &UIController::DisplayUIGameOver, &UIController::DisplayUIInfo};
const std::vector<Op> AtGameOverConfirm = {&UIController::DisplayUIMainMenu, &UIController::DisplayUIGame,
                                           &UIController::DisplayUIGameOver, &UIController::DisplayUIConfirm};
const std::vector<Op> AtGameOverRate = {&UIController::DisplayUIMainMenu, &UIController::DisplayUIGame,
                                        &UIController::DisplayUIGameOver, &UIController::DisplayUIRateGame};

struct SwitchCase
{
    const char* what;
    std::vector<Op> setup;
    Op op;
    Stack stack;
    bool refused; // logs the display refusal
};

void Apply(UIController& controller, const std::vector<Op>& ops)
{
    for (Op op : ops)
        (controller.*op)();
}

} // namespace

TEST(UIController, StartsWithDisplayAtTheBottomAndOnlyTheFirstScreenInPlace)
{
    for (auto first : {UIController::FirstUIType::MainMenu, UIController::FirstUIType::Game})
    {
        SCOPED_TRACE(first == UIController::FirstUIType::Game ? "first Game" : "first MainMenu");
        test::UIScene scene({false, first});
        EXPECT_EQ(scene.controller->UIStack(), Stack{D});
        EXPECT_EQ(scene.controller->ActiveUI(), D);
        const UIType shown = first == UIController::FirstUIType::Game ? UIType::Game : UIType::MainMenu;
        for (UIType type : {UIType::Game, UIType::MainMenu, UIType::Pause, UIType::Confirm, UIType::Info})
        {
            SCOPED_TRACE(UIController::Name(type));
            EXPECT_EQ(scene.Panel(type).AnchoredPosition().y, type == shown ? 0.0f : -1000.0f);
        }
        // The shared background is the canvas's first child, named and clickable.
        EXPECT_EQ(scene.Background().Object().Name(), "UI Background");
        EXPECT_EQ(scene.BackgroundParent(), &scene.canvas->Transform());
        EXPECT_EQ(scene.Background().Transform().SiblingIndex(), 0);
    }
}

TEST(UIController, SwitchesOnlyFromTheScreensThatAllowIt)
{
    using C = UIController;
    const SwitchCase cases[] = {
        {"game from launch", {}, &C::DisplayUIGame, {D, UIType::Game}, false},
        {"game from menu", AtMainMenu, &C::DisplayUIGame, {D, UIType::Game}, false},
        {"game from continue", AtGameContinue, &C::DisplayUIGame, {D, UIType::Game}, false},
        {"game from game over", AtGameOver, &C::DisplayUIGame, {D, UIType::Game}, false},
        {"game from pause", AtPause, &C::DisplayUIGame, {D, UIType::Game, UIType::Pause}, true},
        {"game from options", AtOptions, &C::DisplayUIGame, {D, UIType::Options}, true},
        {"menu from launch", {}, &C::DisplayUIMainMenu, {D, UIType::MainMenu}, false},
        {"menu from options", AtOptions, &C::DisplayUIMainMenu, {D, UIType::MainMenu}, false},
        {"menu from pause", AtPause, &C::DisplayUIMainMenu, {D, UIType::MainMenu}, false},
        {"menu from game over", AtGameOver, &C::DisplayUIMainMenu, {D, UIType::MainMenu}, false},
        {"menu under info", AtMenuInfo, &C::DisplayUIMainMenu, {D, UIType::MainMenu, UIType::Info}, false},
        {"menu from game", AtGame, &C::DisplayUIMainMenu, {D, UIType::Game}, true},
        {"menu from credits", AtCredits, &C::DisplayUIMainMenu, {D, UIType::Credits}, true},
        {"options", AtMainMenu, &C::DisplayUIOptions, {D, UIType::Options}, false},
        {"credits", AtMainMenu, &C::DisplayUICredits, {D, UIType::Credits}, false},
        {"shop", AtMainMenu, &C::DisplayUIShop, {D, UIType::Shop}, false},
        {"mission", AtMainMenu, &C::DisplayUIMission, {D, UIType::Mission}, false},
        {"shop from game", AtGame, &C::DisplayUIShop, {D, UIType::Game}, true},
        {"mission from launch", {}, &C::DisplayUIMission, {D}, true},
        {"pause", AtGame, &C::DisplayUIPause, {D, UIType::Game, UIType::Pause}, false},
        {"pause from menu", AtMainMenu, &C::DisplayUIPause, {D, UIType::MainMenu}, true},
        // The offer starts switched off: the continue screen shows the game-over screen instead.
        {"continue", AtGame, &C::DisplayUIGameContinue, {D, UIType::Game, UIType::GameOver}, false},
        {"game over", AtGame, &C::DisplayUIGameOver, {D, UIType::Game, UIType::GameOver}, false},
        {"game over twice", AtGameOver, &C::DisplayUIGameOver, {D, UIType::Game, UIType::GameOver}, true},
        {"tutorial", AtGame, &C::DisplayUITutorial, {D, UIType::Game, UIType::Tutorial}, false},
        {"tutorial from pause", AtPause, &C::DisplayUITutorial, {D, UIType::Game, UIType::Pause}, true},
        {"rate from menu", AtMainMenu, &C::DisplayUIRateGame, {D, UIType::MainMenu, UIType::RateGame}, false},
        {"rate from credits",
         AtCredits,
         &C::DisplayUIRateGame,
         {D, UIType::Credits, UIType::RateGame},
         false},
        {"rate from game over",
         AtGameOver,
         &C::DisplayUIRateGame,
         {D, UIType::Game, UIType::GameOver, UIType::RateGame},
         false},
        {"rate from game", AtGame, &C::DisplayUIRateGame, {D, UIType::Game}, true},
        {"confirm from game", AtGame, &C::DisplayUIConfirm, {D, UIType::Game, UIType::Confirm}, false},
        {"confirm from shop", AtShop, &C::DisplayUIConfirm, {D, UIType::Shop, UIType::Confirm}, false},
        {"confirm from game over",
         AtGameOver,
         &C::DisplayUIConfirm,
         {D, UIType::Game, UIType::GameOver, UIType::Confirm},
         false},
        {"confirm while paused", AtPause, &C::DisplayUIConfirm, {D, UIType::Game, UIType::Pause}, true},
        {"confirm from launch", {}, &C::DisplayUIConfirm, {D}, true},
        {"info from launch", {}, &C::DisplayUIInfo, {D, UIType::Info}, false},
        {"info from mission", AtMission, &C::DisplayUIInfo, {D, UIType::Mission, UIType::Info}, false},
        {"info over confirm",
         AtMenuConfirm,
         &C::DisplayUIInfo,
         {D, UIType::MainMenu, UIType::Confirm},
         false},
        {"info while paused", AtPause, &C::DisplayUIInfo, {D, UIType::Game, UIType::Pause}, true},
        {"info over info", AtMenuInfo, &C::DisplayUIInfo, {D, UIType::MainMenu, UIType::Info}, true},
    };
    for (const SwitchCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        test::UIScene scene;
        Apply(*scene.controller, c.setup);
        ASSERT_EQ(scene.LogCount(UIController::DisplayNotImplementedMessage), 0);
        platform::Journal::Clear();
        (scene.controller->*c.op)();
        EXPECT_EQ(scene.controller->UIStack(), c.stack) << StackText(scene.controller->UIStack());
        EXPECT_EQ(scene.controller->ActiveUI(), c.stack.back());
        EXPECT_EQ(scene.LogCount(UIController::DisplayNotImplementedMessage), c.refused ? 1 : 0);
        // The click plays before the check, so a refused switch clicks too; the tutorial, the
        // rate prompt and the confirm dialog open without one.
        const bool silent =
            c.op == &C::DisplayUITutorial || c.op == &C::DisplayUIRateGame || c.op == &C::DisplayUIConfirm;
        // The continue request passes on to the game-over request, and each clicks.
        const size_t clicks = silent ? 0u : c.op == &C::DisplayUIGameContinue ? 2u : 1u;
        EXPECT_EQ(platform::Journal::Count("sound ButtonClick"), clicks);
    }
}

TEST(UIController, UIHideTakesTheBackActionOfTheActiveScreen)
{
    struct Case
    {
        const char* what;
        std::vector<Op> setup;
        Stack stack;
        bool refused; // logs the hide refusal
    };
    const Case cases[] = {
        {"launch", {}, {D}, true},
        {"game pauses", AtGame, {D, UIType::Game, UIType::Pause}, false},
        {"menu asks to exit", AtMainMenu, {D, UIType::MainMenu, UIType::Confirm}, false},
        {"options", AtOptions, {D, UIType::MainMenu}, false},
        {"credits", AtCredits, {D, UIType::MainMenu}, false},
        {"shop", AtShop, {D, UIType::MainMenu}, false},
        {"mission", AtMission, {D, UIType::MainMenu}, false},
        {"pause resumes", AtPause, {D, UIType::Game}, false},
        {"continue", AtGameContinue, {D, UIType::Game}, false},
        {"game over plays again", AtGameOver, {D, UIType::Game}, false},
        {"tutorial", AtTutorial, {D, UIType::Game}, false},
        {"rate", AtMenuRate, {D, UIType::MainMenu}, false},
        {"confirm", AtMenuConfirm, {D, UIType::MainMenu}, false},
        {"info", AtMenuInfo, {D, UIType::MainMenu}, false},
        {"info over game over", AtGameOverInfo, {D, UIType::Game, UIType::GameOver}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        test::UIScene scene;
        Apply(*scene.controller, c.setup);
        scene.controller->UIHide();
        EXPECT_EQ(scene.controller->UIStack(), c.stack) << StackText(scene.controller->UIStack());
        EXPECT_EQ(scene.LogCount(UIController::HideNotImplementedMessage), c.refused ? 1 : 0);
        EXPECT_EQ(scene.LogCount(UIController::DisplayNotImplementedMessage), 0);
    }
}

TEST(UIController, AClosingDialogKeepsTheBackgroundForTheOverlayUnderIt)
{
    struct Case
    {
        const char* what;
        std::vector<Op> setup;
        UIType under;         // the screen the dialog was opened over
        bool backgroundStays; // stays in place behind that screen's panel
    };
    const Case cases[] = {
        {"info over game over", AtGameOverInfo, UIType::GameOver, true},
        {"confirm over game over", AtGameOverConfirm, UIType::GameOver, true},
        {"rate over game over", AtGameOverRate, UIType::GameOver, true},
        {"info over menu", AtMenuInfo, UIType::MainMenu, false},
        {"confirm over menu", AtMenuConfirm, UIType::MainMenu, false},
        {"rate over menu", AtMenuRate, UIType::MainMenu, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        test::UIScene scene;
        Apply(*scene.controller, c.setup);
        ASSERT_EQ(scene.controller->PreviousUI(), c.under);
        scene.controller->UIHide();
        EXPECT_EQ(scene.controller->ActiveUI(), c.under);
        const float backgroundY = scene.Background().AnchoredPosition().y;
        if (c.backgroundStays)
        {
            EXPECT_EQ(scene.BackgroundParent(), &scene.Screen(c.under).Transform());
            EXPECT_EQ(scene.Background().Transform().SiblingIndex(), 0);
            EXPECT_EQ(backgroundY, 0.0f);
            EXPECT_TRUE(scene.BackgroundButton().Interactable());
        }
        else
        {
            EXPECT_EQ(backgroundY, -1000.0f);
            EXPECT_FALSE(scene.BackgroundButton().Interactable());
        }
    }
}

TEST(UIController, BackKeyOnTheMainMenuAsksToExitAndASecondOneCloses)
{
    test::UIScene scene;
    scene.controller->DisplayUIMainMenu();
    scene.controller->OnBackKey();
    EXPECT_EQ(scene.controller->UIStack(), (Stack{D, UIType::MainMenu, UIType::Confirm}));
    EXPECT_EQ(scene.confirm->Confirm(), game::UIConfirm::ConfirmType::QuitApplication);
    EXPECT_EQ(scene.Background().AnchoredPosition().y, 0.0f);

    scene.controller->OnBackKey();
    EXPECT_EQ(scene.controller->UIStack(), (Stack{D, UIType::MainMenu}));
    EXPECT_EQ(scene.controller->PreviousUI(), UIType::MainMenu);
    EXPECT_EQ(scene.controller->PreviouslyUsedUI(), UIType::Confirm);
    EXPECT_EQ(scene.Background().AnchoredPosition().y, -1000.0f);
}

TEST(UIController, BackKeyAndBackgroundTapLeaveTheAnsweredOverlaysAlone)
{
    const std::pair<const char*, std::vector<Op>> cases[] = {
        {"game over", AtGameOver},
        {"continue", AtGameContinue},
        {"tutorial", AtTutorial},
        {"rate", AtMenuRate},
    };
    for (const auto& [what, setup] : cases)
    {
        SCOPED_TRACE(what);
        test::UIScene scene;
        Apply(*scene.controller, setup);
        const Stack before = scene.controller->UIStack();
        scene.controller->OnBackKey();
        EXPECT_EQ(scene.controller->UIStack(), before);
        scene.BackgroundButton().Press();
        EXPECT_EQ(scene.controller->UIStack(), before);
    }
}

// The back key that paused the game resumes it; a tap beside the pause card does nothing, so a
// stray touch never throws the player back into a running game.
TEST(UIController, BackKeyResumesFromThePauseScreenButABackgroundTapDoesNot)
{
    test::UIScene scene;
    Apply(*scene.controller, AtPause);
    ASSERT_TRUE(scene.BackgroundButton().Interactable());
    scene.BackgroundButton().Press();
    EXPECT_EQ(scene.controller->UIStack(), (Stack{D, UIType::Game, UIType::Pause}));
    scene.controller->OnBackKey();
    EXPECT_EQ(scene.controller->UIStack(), (Stack{D, UIType::Game}));
    EXPECT_FALSE(scene.BackgroundButton().Interactable());
}

TEST(UIController, BackKeyAndBackgroundTapCloseTheOtherScreens)
{
    struct Case
    {
        const char* what;
        std::vector<Op> setup;
        Stack afterBackKey;
    };
    const Case cases[] = {
        {"game", AtGame, {D, UIType::Game, UIType::Pause}}, {"options", AtOptions, {D, UIType::MainMenu}},
        {"credits", AtCredits, {D, UIType::MainMenu}},      {"shop", AtShop, {D, UIType::MainMenu}},
        {"mission", AtMission, {D, UIType::MainMenu}},      {"confirm", AtMenuConfirm, {D, UIType::MainMenu}},
        {"info", AtMenuInfo, {D, UIType::MainMenu}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const bool tap : {false, true})
        {
            SCOPED_TRACE(tap ? "background tap" : "back key");
            test::UIScene scene;
            Apply(*scene.controller, c.setup);
            // Behind the game and the full screens the background is parked and no tap reaches
            // it; its click handler still follows the same rule there.
            if (tap && scene.BackgroundButton().Interactable())
                scene.BackgroundButton().Press();
            else if (tap)
                scene.controller->UIBackground();
            else
                scene.controller->OnBackKey();
            EXPECT_EQ(scene.controller->UIStack(), c.afterBackKey) << StackText(scene.controller->UIStack());
        }
    }
}

TEST(UIController, DisabledUIHideSilencesBackKeyAndBackgroundTap)
{
    for (const auto& setup : {AtGame, AtMainMenu, AtMenuInfo, AtOptions})
    {
        test::UIScene scene;
        Apply(*scene.controller, setup);
        SCOPED_TRACE(UIController::Name(scene.controller->ActiveUI()));
        const Stack before = scene.controller->UIStack();
        scene.controller->DisableUIHide();
        scene.controller->OnBackKey();
        scene.BackgroundButton().Press();
        scene.controller->UIHide();
        EXPECT_EQ(scene.controller->UIStack(), before);
        EXPECT_EQ(scene.LogCount(UIController::HideNotImplementedMessage), 0);

        scene.controller->EnableUIHide();
        scene.controller->OnBackKey();
        EXPECT_NE(scene.controller->UIStack(), before);
    }
}

TEST(UIController, BackKeyIsIgnoredOnIOS)
{
    test::UIScene scene;
    scene.controller->DisplayUIMainMenu();
    scene.controller->DisplayUIGame();
    platform::Device::SetPlatform(platform::Device::PlatformType::IOS);
    scene.controller->OnBackKey();
    EXPECT_EQ(scene.controller->ActiveUI(), UIType::Game);
    platform::Device::SetPlatform(platform::Device::PlatformType::Android);
    scene.controller->OnBackKey();
    EXPECT_EQ(scene.controller->ActiveUI(), UIType::Pause);
}

TEST(UIController, TamperedSaveFileRaisesANoticeThatCannotBeClosed)
{
    test::UIScene scene({true});
    ASSERT_TRUE(game::SaveGameController::Instance()->Hacked());
    EXPECT_EQ(scene.controller->UIStack(), (Stack{D, UIType::Info}));
    EXPECT_EQ(scene.info->Info(), game::UIInfo::InfoType::Hacked);

    scene.controller->OnBackKey();
    scene.BackgroundButton().Press();
    // The age gate then opens the first screen: the menu must not appear behind the notice.
    scene.controller->DisplayUIMainMenu();
    scene.Run(0.2f);
    EXPECT_EQ(scene.controller->UIStack(), (Stack{D, UIType::Info}));
    EXPECT_EQ(scene.Panel(UIType::Info).LocalScale().x, 1.0f);
}

TEST(UIController, PlayingAgainKeepsOneGameEntryOnTheStack)
{
    test::UIScene scene;
    game::UIController& ui = *scene.controller;
    Apply(ui, AtGame);
    for (int round = 0; round < 3; ++round)
    {
        ui.DisplayUIGameOver();
        ui.UIHide(); // play again
        ui.DisplayUIGameContinue();
        ui.DisplayUIGame();
    }
    EXPECT_EQ(ui.UIStack(), (Stack{D, UIType::Game}));
    EXPECT_EQ(ui.PreviousUI(), UIType::Game);
    ui.DisplayUIGameOver();
    ui.DisplayUIMainMenu();
    EXPECT_EQ(ui.UIStack(), (Stack{D, UIType::MainMenu}));
}

TEST(UIController, PopOnTheBottomOfTheStackIsRefused)
{
    test::UIScene scene;
    scene.controller->PopUI();
    EXPECT_EQ(scene.controller->UIStack(), Stack{D});
    EXPECT_EQ(scene.controller->ActiveUI(), D);
}

TEST(UIController, ReturnsTheBackgroundUnderThePreviousScreenOrToTheRoot)
{
    test::UIScene scene;
    scene.controller->PushUI(UIType::Game);
    scene.controller->PushUI(UIType::Pause); // PreviousUI = Game
    scene.controller->SetUIBackgroundToPreviousUI();
    EXPECT_EQ(scene.BackgroundParent(), &scene.Screen(UIType::Game).Transform());
    EXPECT_EQ(scene.Background().Transform().SiblingIndex(), 0);
    EXPECT_EQ(scene.LogCount(UIController::BackgroundNotImplementedMessage), 0);

    scene.controller->PushUI(UIType::Privacy);
    scene.controller->PushUI(UIType::Info); // PreviousUI = Privacy: no screen of ours
    scene.controller->SetUIBackgroundToPreviousUI();
    EXPECT_EQ(scene.BackgroundParent(), nullptr);
    EXPECT_EQ(scene.LogCount(UIController::BackgroundNotImplementedMessage), 1);
}

TEST(UIController, DeviceOrientationSetsTheScalersReferenceResolution)
{
    test::UIScene scene;
    auto* scaler = scene.canvas->GetComponent<platform::CanvasScaler>();
    scene.controller->SetDeviceOrientation(UIController::DeviceOrientationType::Landscape);
    EXPECT_EQ(scaler->ReferenceResolution(), (platform::Vector2{320.0f, 480.0f}));
    scene.controller->SetDeviceOrientation(UIController::DeviceOrientationType::Portrait);
    EXPECT_EQ(scaler->ReferenceResolution(), (platform::Vector2{480.0f, 320.0f}));
    EXPECT_EQ(scaler->MatchWidthOrHeight(), 0.5f);
    EXPECT_EQ(scaler->UIScaleMode(), platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
}

TEST(UIController, WalksFromTheMenuIntoAGameThroughPauseAndBack)
{
    test::UIScene scene;
    game::UIController& ui = *scene.controller;
    ui.DisplayUIMainMenu();
    scene.Run(0.2f);
    EXPECT_EQ(ui.UIStack(), (Stack{D, UIType::MainMenu}));
    EXPECT_NEAR(scene.Panel(UIType::MainMenu).LocalScale().x, 1.0f, 1e-4f);

    ui.DisplayUIGame();
    scene.Run(0.2f);
    EXPECT_EQ(ui.UIStack(), (Stack{D, UIType::Game}));
    EXPECT_NEAR(scene.Panel(UIType::MainMenu).LocalScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(scene.Panel(UIType::Game).LocalScale().x, 1.0f, 1e-4f);

    ui.DisplayUIPause();
    platform::Time::SetTimeScale(0.0f); // what pausing does to the game clock
    scene.Run(0.2f);
    EXPECT_EQ(ui.UIStack(), (Stack{D, UIType::Game, UIType::Pause}));
    EXPECT_NEAR(scene.Panel(UIType::Pause).LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(scene.BackgroundParent(), &scene.Screen(UIType::Pause).Transform());
    EXPECT_EQ(scene.Background().AnchoredPosition().y, 0.0f);

    ui.DisplayUIMainMenu();
    scene.Run(0.2f);
    EXPECT_EQ(ui.UIStack(), (Stack{D, UIType::MainMenu}));
    EXPECT_EQ(ui.PreviouslyUsedUI(), UIType::Game);
    EXPECT_NEAR(scene.Panel(UIType::Pause).LocalScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(scene.Panel(UIType::Game).LocalScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(scene.Panel(UIType::MainMenu).LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(scene.Background().AnchoredPosition().y, -1000.0f);
    EXPECT_EQ(scene.LogCount(UIController::DisplayNotImplementedMessage), 0);
}

TEST(UIController, SetScreenRefusesKindsWithoutAScreenAndAScreenOfAnotherKind)
{
    test::UIScene scene;
    game::UIScreen* pause = &scene.Screen(UIType::Pause);
    game::UIScreen* game = &scene.Screen(UIType::Game);
    struct Case
    {
        const char* what;
        UIType type;
        const char* message;
    };
    const Case cases[] = {
        {"display", D, "refused for kind 0; no screen is shown for it"},
        {"reserved 7", static_cast<UIType>(7), "refused for kind 7; no screen is shown for it"},
        {"past info", static_cast<UIType>(16), "refused for kind 16; no screen is shown for it"},
        {"pause as game", UIType::Game, "UIPause is a Pause screen, not Game"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        scene.controller->SetScreen(c.type, pause);
        EXPECT_EQ(scene.LogCount(c.message), 1);
    }
    EXPECT_EQ(scene.controller->ScreenOf(D), nullptr);
    EXPECT_EQ(scene.controller->ScreenOf(static_cast<UIType>(7)), nullptr);
    EXPECT_EQ(scene.controller->ScreenOf(static_cast<UIType>(16)), nullptr);
    EXPECT_EQ(scene.controller->ScreenOf(UIType::Game), game);

    // A kind taken out is reported missing when it is asked for.
    scene.controller->SetScreen(UIType::Pause, nullptr);
    scene.controller->DisplayUIGame();
    scene.controller->DisplayUIPause();
    EXPECT_EQ(scene.controller->UIStack(), (Stack{D, UIType::Game}));
    EXPECT_EQ(scene.LogCount("UIController: a screen to display is not set on the controller"), 1);
}

TEST(UIController, AScreenDestroyedWithItsObjectIsMissingRatherThanDangling)
{
    test::UIScene scene;
    game::UIScreen& pause = scene.Screen(UIType::Pause);
    scene.engine.DestroyImmediate(&pause.Object());
    EXPECT_EQ(scene.controller->ScreenOf(UIType::Pause), nullptr);

    scene.controller->DisplayUIGame();
    scene.controller->DisplayUIPause();
    EXPECT_EQ(scene.controller->UIStack(), (Stack{D, UIType::Game}));
    EXPECT_EQ(scene.LogCount("UIController: a screen to display is not set on the controller"), 1);
}
