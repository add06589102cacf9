#include "DialogScene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "util/ColorExtension.h"

#include <chrono>
#include <gtest/gtest.h>

namespace
{
using game::UIRateGame;
using platform::Culture;
using platform::Device;
using test::DialogScene;
using UIType = game::UIController::UIType;
using Stack = std::vector<UIType>;

const platform::Color Lit = game::ColorExtension::HexToColor("#009688FF");
const platform::Color Unlit = game::ColorExtension::HexToColor("#DBDBDBFF");

Culture::LocalTime At(int year, int month, int day, int hour, int minute, int second = 0)
{
    return *Culture::MakeLocalTime(year, month, day, hour, minute, second);
}

void StartGames(game::GameController& game, int count)
{
    for (int i = 0; i < count; ++i)
        game.IncrementGamePlayCounter();
}

// A scene at game over after the fifth game of the run: the prompt is due.
struct DueScene : DialogScene
{
    explicit DueScene(Device::PlatformType platformType = Device::PlatformType::Desktop)
        : DialogScene(platformType)
    {
        Culture::SetNowOverride(At(2026, 12, 24, 10, 0));
        StartGames(*game, 5);
        ToGameOver();
    }

    platform::Slider& Slider() { return *Object("RateSlider").GetComponent<platform::Slider>(); }
    platform::Image& Star(int index)
    {
        return *Object("Star " + std::to_string(index + 1)).GetComponent<platform::Image>();
    }
    platform::Text& SubmitText() { return *TextAt(*rate, "Panel/Card/RateSubmit/Label"); }
};

TEST(UIRateGame, TheSliderLightsTheStarsAndEnablesSubmit)
{
    struct Case
    {
        float value;
        int stars;
    };
    const Case cases[] = {{0.0f, 0},  {0.001f, 0}, {0.0011f, 1}, {0.16f, 1}, {0.161f, 2}, {0.4f, 2},
                          {0.41f, 3}, {0.63f, 3},  {0.631f, 4},  {0.85f, 4}, {0.851f, 5}, {1.0f, 5}};
    DueScene scene;
    scene.ui->DisplayUIRateGame();
    ASSERT_EQ(scene.ui->ActiveUI(), UIType::RateGame);
    scene.Settle();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "slider " << c.value);
        scene.Slider().SetValue(c.value);
        EXPECT_EQ(scene.rate->StarsLit(), c.stars);
        for (int i = 0; i < UIRateGame::StarCount; ++i)
            EXPECT_EQ(scene.Star(i).GetColor(), i < c.stars ? Lit : Unlit) << "star " << i + 1;
        EXPECT_EQ(scene.Button("RateSubmit").Interactable(), c.stars > 0);
        EXPECT_EQ(scene.SubmitText().GetColor(), c.stars > 0 ? Lit : Unlit);
    }
}

TEST(UIRateGame, DraggingTheSliderLightsStars)
{
    DueScene scene;
    scene.ui->DisplayUIRateGame();
    scene.Settle();
    const platform::Rect track = platform::RectTransform::Of(scene.Object("RateSlider")).ScreenRect();
    const platform::Vector2 right{track.x + track.width * 0.99f, track.y + track.height * 0.5f};
    platform::Input::InjectTouch(DialogScene::TapFinger, platform::TouchPhase::Began, right);
    scene.Run(1);
    platform::Input::InjectTouch(DialogScene::TapFinger, platform::TouchPhase::Ended, right);
    scene.Run(1);
    EXPECT_EQ(scene.rate->StarsLit(), 5);
    EXPECT_TRUE(scene.Button("RateSubmit").Interactable());
}

TEST(UIRateGame, TwoStarsSendTheFeedbackMailThreeTheStorePage)
{
    struct Case
    {
        float value;
        Device::PlatformType platformType;
        std::string opened;
    };
    const Case cases[] = {
        {0.4f, Device::PlatformType::Desktop,
         "mailto:feedback@pelmora.example?subject=Twinfield%20Issue%20-%20Android%20V" + Device::Version() +
             "&body=Please%20tell%20us%20your%20issue%3A%20"},
        {0.41f, Device::PlatformType::Desktop,
         "https://play.google.com/store/apps/details?id=com.pelmora.twinfield"},
        {0.41f, Device::PlatformType::Android,
         "https://play.google.com/store/apps/details?id=com.pelmora.twinfield"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << Device::PlatformName(c.platformType) << " slider " << c.value);
        DueScene scene(c.platformType);
        scene.ui->DisplayUIRateGame();
        scene.Settle();
        scene.Slider().SetValue(c.value);
        platform::Journal::Clear();
        scene.Tap("RateSubmit");
        EXPECT_EQ(Device::LastOpenedURL(), c.opened);
        EXPECT_EQ(scene.Journal().front(), "sound ButtonClick");
        EXPECT_EQ(scene.Count("open " + c.opened), 1u);
        EXPECT_EQ(scene.ui->UIStack(), (Stack{UIType::Display, UIType::Game, UIType::GameOver}));
        EXPECT_FALSE(scene.SavedOnDisk().UIRateGameEnabled);
        EXPECT_FALSE(scene.rate->CanDisplay());
        // Closed and reset for a next time.
        scene.Settle();
        EXPECT_EQ(scene.Slider().Value(), 0.0f);
        EXPECT_FALSE(scene.Button("RateSubmit").Interactable());
    }
}

TEST(UIRateGame, TheMailIsPercentEncodedWithTheSavedVersion)
{
    for (auto platformType : {Device::PlatformType::Desktop, Device::PlatformType::IOS})
    {
        SCOPED_TRACE(Device::PlatformName(platformType));
        DialogScene scene(platformType);
        scene.Save().Version = "1.2 beta&cc=all@x.y?#%+é";
        const std::string where = platformType == Device::PlatformType::IOS ? "iOS" : "Android";
        EXPECT_EQ(scene.rate->FeedbackMailto(),
                  "mailto:feedback@pelmora.example?subject=Twinfield%20Issue%20-%20" + where +
                      "%20V1.2%20beta%26cc%3Dall%40x.y%3F%23%25%2B%C3%A9&body=Please%20tell%20us%20your%"
                      "20issue%3A%20");
    }
}

TEST(UIRateGame, PercentEncodingKeepsOnlyUnreservedCharacters)
{
    struct Case
    {
        std::string text;
        std::string encoded;
    };
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {" ", "%20"},
        {"&=?#/:", "%26%3D%3F%23%2F%3A"},
        {"100%+", "100%25%2B"},
        {"\n\t", "%0A%09"},
        {"é", "%C3%A9"},
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(UIRateGame::PercentEncode(c.text), c.encoded);
    }
}

// A link that does not open keeps the prompt alive: it is put off for a day instead.
TEST(UIRateGame, ALinkThatDoesNotOpenPutsThePromptOffInsteadOfEndingIt)
{
    DueScene scene;
    scene.game->SetAndroidURL("ftp://store.example/twinfield");
    scene.ui->DisplayUIRateGame();
    scene.Settle();
    scene.Slider().SetValue(1.0f);
    scene.Tap("RateSubmit");
    EXPECT_EQ(scene.ui->ActiveUI(), UIType::GameOver);
    const game::SaveGameData saved = scene.SavedOnDisk();
    EXPECT_TRUE(saved.UIRateGameEnabled);
    EXPECT_EQ(saved.UIRateGameNextShowTime, Culture::ToTicks(At(2026, 12, 25, 10, 0)));
}

TEST(UIRateGame, LaterPutsThePromptOffUntilTheSameTimeNextDay)
{
    DueScene scene;
    scene.ui->DisplayUIRateGame();
    scene.Settle();
    scene.Tap("RateLater");
    EXPECT_EQ(scene.ui->ActiveUI(), UIType::GameOver);
    const game::SaveGameData saved = scene.SavedOnDisk();
    EXPECT_TRUE(saved.UIRateGameEnabled);
    EXPECT_EQ(saved.UIRateGameNextShowTime, Culture::ToTicks(At(2026, 12, 25, 10, 0)));

    Culture::SetNowOverride(At(2026, 12, 25, 9, 59, 59));
    EXPECT_FALSE(scene.rate->CanDisplay());
    scene.ui->DisplayUIRateGame();
    EXPECT_EQ(scene.ui->ActiveUI(), UIType::GameOver) << "not due: refused";
    Culture::SetNowOverride(At(2026, 12, 25, 10, 0));
    EXPECT_TRUE(scene.rate->CanDisplay());
}

TEST(UIRateGame, DueFromTheFifthGameOfARunUnlessAnsweredOrTheAgeForbids)
{
    struct Case
    {
        const char* what;
        int gamesStarted;
        bool enabled;
        int32_t ageRange;
        int64_t nextShowOffsetTicks; // from now
        bool due;
    };
    const Case cases[] = {
        {"fourth game", 4, true, 0, 0, false},
        {"fifth game", 5, true, 0, 0, true},
        {"twentieth game", 20, true, 3, 0, true},
        {"answered", 5, false, 0, 0, false},
        {"younger than thirteen", 50, true, 1, 0, false},
        {"thirteen to seventeen", 5, true, 2, 0, true},
        {"put off one tick more", 5, true, 0, 1, false},
        {"put off until now", 5, true, 0, 0, true},
        {"put off long ago", 5, true, 0, -Culture::ToTicks(At(2026, 12, 24, 10, 0)), true},
        {"put off to the end of time", 5, true, 0, Culture::MaxTicks, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DialogScene scene;
        const auto now = At(2026, 12, 24, 10, 0);
        Culture::SetNowOverride(now);
        // The game that ends on the game-over screen below is the last of them.
        StartGames(*scene.game, c.gamesStarted - 1);
        scene.Save().UIRateGameEnabled = c.enabled;
        scene.Save().AgeRangeType = c.ageRange;
        const int64_t nowTicks = Culture::ToTicks(now);
        scene.Save().UIRateGameNextShowTime = c.nextShowOffsetTicks > Culture::MaxTicks - nowTicks
                                                  ? Culture::MaxTicks
                                                  : nowTicks + c.nextShowOffsetTicks;
        scene.ToGameOver();
        EXPECT_EQ(scene.rate->CanDisplay(), c.due);
        scene.ui->DisplayUIRateGame();
        EXPECT_EQ(scene.ui->ActiveUI(), c.due ? UIType::RateGame : UIType::GameOver);
    }
}

// iOS has no panel for the prompt: opening it is refused rather than leaving an empty overlay.
TEST(UIRateGame, OnIOSThePromptIsNeverOpened)
{
    DueScene scene(Device::PlatformType::IOS);
    EXPECT_FALSE(scene.Object("UIRateGame").Transform().Find("Panel/Card")->Object().ActiveSelf());
    scene.ui->DisplayUIRateGame();
    EXPECT_EQ(scene.ui->UIStack(), (Stack{UIType::Display, UIType::Game, UIType::GameOver}));
    scene.Settle();
    EXPECT_EQ(scene.ui->Background()->Transform().Parent(),
              &scene.ui->ScreenOf(UIType::GameOver)->Transform());
}

} // namespace
