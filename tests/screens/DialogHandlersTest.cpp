#include "DialogScene.h"
#include "ui/UIAnimator.h"

#include <gtest/gtest.h>

namespace
{
using test::DialogScene;
using UIType = game::UIController::UIType;
using Stack = std::vector<UIType>;
using platform::Culture;

// A second tap lands while the dialog's hide animation still shows it, after it left the stack:
// the button must not act for the screen below (a second quit question on the menu, a new game
// from game over, a pop of the stack's bottom entry).
TEST(DialogHandlers, ASecondTapDuringTheHideActsOnNothing)
{
    struct Case
    {
        const char* what;
        void (*open)(DialogScene&);
        const char* button;
        Stack after;
    };
    const Case cases[] = {
        {"confirm No over the menu",
         [](DialogScene& s) { s.confirm->QuitApplication(); },
         "ConfirmNo",
         {UIType::Display, UIType::MainMenu}},
        {"confirm Yes over game over",
         [](DialogScene& s)
         {
             s.ToGameOver();
             s.confirm->RewardBasedVideoAdCurrency();
         },
         "ConfirmYes",
         {UIType::Display, UIType::Game, UIType::GameOver}},
        {"info OK over game over",
         [](DialogScene& s)
         {
             s.ToGameOver();
             s.info->FailedToLoadRewardBasedVideoAd();
         },
         "InfoOk",
         {UIType::Display, UIType::Game, UIType::GameOver}},
        {"info OK over nothing",
         [](DialogScene& s)
         {
             s.ui->DisplayUIGame();
             s.ui->ScreenOf(UIType::Game)->Hide(false);
             s.info->FailedInternetConnection();
         },
         "InfoOk",
         {UIType::Display}},
        {"rate Later over game over",
         [](DialogScene& s)
         {
             Culture::SetNowOverride(*Culture::MakeLocalTime(2026, 12, 24, 10, 0, 0));
             for (int i = 0; i < 5; ++i)
                 s.game->IncrementGamePlayCounter();
             s.ToGameOver();
             s.ui->DisplayUIRateGame();
         },
         "RateLater",
         {UIType::Display, UIType::Game, UIType::GameOver}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DialogScene scene;
        c.open(scene);
        scene.Settle();
        const UIType dialog = scene.ui->ActiveUI();
        ASSERT_TRUE(dialog == UIType::Confirm || dialog == UIType::Info || dialog == UIType::RateGame);
        // A slow hide, as on a slow phone: the dialog stays large enough to be hit again.
        game::UIAnimator* animator = scene.ui->ScreenOf(dialog)->Animator();
        animator->SetHideDuration(0.5f);
        animator->SetHideEase(platform::Ease::Linear);
        scene.Tap(c.button);
        ASSERT_EQ(scene.ui->UIStack(), c.after);
        // Still on screen, shrinking: the same place is tapped again.
        EXPECT_TRUE(scene.Object(c.button).ActiveInHierarchy());
        scene.Tap(c.button);
        scene.Settle();
        EXPECT_EQ(scene.ui->UIStack(), c.after);
    }
}

// A dialog's handler called while another screen is on top is refused and changes nothing.
TEST(DialogHandlers, HandlersOfADialogThatIsNotOnTopAreRefused)
{
    DialogScene scene;
    scene.confirm->QuitApplication();
    scene.confirm->No();
    scene.Settle();
    scene.ToPause();
    const Stack paused{UIType::Display, UIType::Game, UIType::Pause};
    ASSERT_EQ(scene.ui->UIStack(), paused);
    scene.confirm->Yes();
    scene.confirm->No();
    scene.info->Ok();
    scene.rate->Yes();
    scene.rate->No();
    EXPECT_EQ(scene.ui->UIStack(), paused);
    EXPECT_FALSE(platform::Device::QuitRequested()) << "the last question asked was the exit";
    EXPECT_EQ(platform::Device::LastOpenedURL(), "");
    EXPECT_EQ(scene.SavedOnDisk().UIRateGameNextShowTime, 0);
}

} // namespace
