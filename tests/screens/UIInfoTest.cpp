#include "DialogScene.h"
#include "screens/DialogText.h"

#include <gtest/gtest.h>

namespace
{
using game::UIInfo;
using test::DialogScene;
using UIType = game::UIController::UIType;
using Stack = std::vector<UIType>;

TEST(UIInfo, EveryNoticeShowsItsTextsAndAnOkThatCloses)
{
    struct Case
    {
        void (UIInfo::*tell)();
        UIInfo::InfoType type;
        const char* title;
        std::string message;
    };
    const Case cases[] = {
        {&UIInfo::FailedInternetConnection, UIInfo::InfoType::FailedInternetConnection, "Internet Failed",
         "Not connected to the internet!"},
        {&UIInfo::VersionInfo, UIInfo::InfoType::VersionInfo, "Version", "v" + platform::Device::Version()},
        {&UIInfo::SentFeedback, UIInfo::InfoType::SentFeedback, "Feedback",
         "Successfully sent. Thank you for the feedback!"},
        {&UIInfo::FailedShopItemPurchase, UIInfo::InfoType::FailedShopItemPurchase, "Purchase",
         "Purchase failed, not enough <#0000FFFF>gems</color>."},
        {&UIInfo::FailedToLoadRewardBasedVideoAd, UIInfo::InfoType::FailedToLoadRewardBasedVideoAd,
         "Video Ad", "Sorry, no video ads available. Please try again later!"},
    };
    DialogScene scene;
    scene.game->SetCurrencyName("GEM");
    scene.game->SetCurrencyColorType(game::GameController::CurrencyColorType::SetToColor);
    scene.game->SetCurrencyColor({0.0f, 0.0f, 1.0f, 1.0f});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        platform::Journal::Clear();
        (scene.info->*c.tell)();
        EXPECT_EQ(scene.Journal(), std::vector<std::string>{"sound ButtonClick"});
        EXPECT_EQ(scene.info->Info(), c.type);
        EXPECT_EQ(scene.ui->UIStack(), (Stack{UIType::Display, UIType::MainMenu, UIType::Info}));
        scene.Settle();
        platform::Text* title = scene.TextAt(*scene.info, "Panel/Card/Title/Text");
        platform::Text* message = scene.TextAt(*scene.info, "Panel/Card/Message/Text");
        ASSERT_NE(title, nullptr);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(title->GetText(), c.title);
        EXPECT_EQ(message->GetText(), c.message);
        EXPECT_TRUE(scene.Object("InfoOk").ActiveInHierarchy());
        EXPECT_TRUE(scene.Button("InfoOk").IsInteractable());
        EXPECT_EQ(scene.Object("InfoOk")
                      .Transform()
                      .Find("Label")
                      ->Object()
                      .GetComponent<platform::Text>()
                      ->GetText(),
                  "OK");
        scene.Button("InfoOk").Press();
        EXPECT_EQ(scene.ui->UIStack(), (Stack{UIType::Display, UIType::MainMenu}));
        scene.Settle();
    }
}

// The game scene gives the currency a name and the coin counter's colour, and the warnings a
// colour of their own, so no message shows an empty name or a plain white highlight.
TEST(UIInfo, TheSceneNamesTheCurrencyAndColoursIt)
{
    DialogScene scene;
    scene.info->FailedShopItemPurchase();
    EXPECT_EQ(scene.info->Content(), "Purchase failed, not enough <#FFD959FF>coins</color>.");
    scene.info->Ok();
    scene.confirm->QuitApplication();
    EXPECT_EQ(scene.confirm->Content().find("FFFFFFFF"), std::string::npos) << scene.confirm->Content();

    // Without a name the word is still a word.
    scene.game->SetCurrencyName("");
    EXPECT_EQ(game::DialogText::CurrencyWord(), "coin");
}

// A notice while one is open is refused and leaves the open one as it is.
TEST(UIInfo, ANoticeWhileOneIsOpenChangesNothing)
{
    DialogScene scene;
    scene.info->SentFeedback();
    scene.info->FailedToLoadRewardBasedVideoAd();
    EXPECT_EQ(scene.info->Info(), UIInfo::InfoType::SentFeedback);
    EXPECT_EQ(scene.info->Title(), "Feedback");
    EXPECT_EQ(scene.TextAt(*scene.info, "Panel/Card/Title/Text")->GetText(), "Feedback");
    EXPECT_EQ(scene.ui->UIStack(), (Stack{UIType::Display, UIType::MainMenu, UIType::Info}));
}

// With a tampered save file the notice comes up at launch and nothing closes it, nor changes it.
TEST(UIInfo, TheHackedNoticeStaysAndKeepsItsTexts)
{
    DialogScene scene({platform::Device::PlatformType::Desktop, true});
    scene.Settle();
    ASSERT_EQ(scene.ui->UIStack(), (Stack{UIType::Display, UIType::Info}));
    EXPECT_EQ(scene.info->Info(), UIInfo::InfoType::Hacked);
    EXPECT_FALSE(scene.Button("InfoOk").Interactable());

    scene.info->FailedShopItemPurchase();
    scene.info->FailedInternetConnection();
    scene.info->Ok();
    scene.Tap("InfoOk");
    scene.ui->Background()->Button().Press();
    platform::Input::InjectKey(platform::Input::BackKeyName, true);
    scene.Run(1);
    platform::Input::InjectKey(platform::Input::BackKeyName, false);
    scene.Settle();
    EXPECT_EQ(scene.ui->UIStack(), (Stack{UIType::Display, UIType::Info}));
    EXPECT_EQ(scene.info->Info(), UIInfo::InfoType::Hacked);
    EXPECT_EQ(scene.TextAt(*scene.info, "Panel/Card/Title/Text")->GetText(), "Hacked");
    EXPECT_EQ(scene.TextAt(*scene.info, "Panel/Card/Message/Text")->GetText(),
              "Change save file back to original data!");
}

} // namespace
