#include "GameSceneHarness.h"
#include "gameplay/FairnessController.h"
#include "gameplay/GameController.h"
#include "platform/core/Journal.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MonetisationSetup.h"
#include "screens/UIConfirm.h"
#include "screens/UIGameContinue.h"
#include "screens/UIGameOver.h"
#include "screens/UIRateGame.h"
#include "services/Services.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{
using test::GameSceneHarness;
using UIType = game::UIController::UIType;
using platform::Journal;

constexpr float Frame = GameSceneHarness::Frame;

// The save file as the next launch would read it, checked against its own digest.
nlohmann::json SavedFile(const GameSceneHarness& scene)
{
    const std::string text = scene.dataDir.Read(game::SaveGameController::FileName);
    const nlohmann::json file = nlohmann::json::parse(text);
    EXPECT_EQ(file["HashOfContents"], game::SaveGameController::ContentsDigest(text));
    return file;
}

std::string TextOf(const GameSceneHarness& scene, const std::string& name)
{
    const platform::GameObject* object = scene.engine.Find(name);
    const platform::Text* text =
        object != nullptr ? object->GetComponentInChildren<platform::Text>(true) : nullptr;
    EXPECT_NE(text, nullptr) << name;
    return text != nullptr ? text->GetText() : "";
}

bool Shown(const GameSceneHarness& scene, const std::string& name)
{
    const platform::GameObject* object = scene.engine.Find(name);
    return object != nullptr && object->ActiveInHierarchy();
}

game::UIGameContinue& ContinueScreen(const GameSceneHarness& scene)
{
    return *dynamic_cast<game::UIGameContinue*>(scene.ui->ScreenOf(UIType::GameContinue));
}

game::UIGameOver& GameOverScreen(const GameSceneHarness& scene)
{
    return *dynamic_cast<game::UIGameOver*>(scene.ui->ScreenOf(UIType::GameOver));
}

// Counts the games started this run up to where the rate prompt is due.
void StartEnoughGamesForTheRatePrompt()
{
    for (int game = 0; game <= game::UIRateGame::GamesBeforePrompt; ++game)
        game::GameController::Instance()->IncrementGamePlayCounter();
}

// Points collected, then the hit that takes the last of the health.
void LoseWithScore(GameSceneHarness& scene, int32_t score)
{
    game::GameController::Instance()->AddScore(score, 0.0f);
    scene.Run(1);
    scene.world->TakeDamage(scene.world->CurrentHealth());
    scene.Run(1);
}

// The steps the game-over screen takes in the order it takes them, as the journal has them.
std::vector<std::string> JournalFrom(const std::string& first)
{
    std::vector<std::string> entries;
    bool started = false;
    for (const std::string& entry : Journal::Entries())
    {
        started = started || entry == first;
        if (started && entry.rfind("sound", 0) != 0)
            entries.push_back(entry);
    }
    return entries;
}

// The shipped game never offers to go on; the launch option (--offer-continue) switches the offer on.
TEST(GameOver, OnlyTheLaunchOptionOffersTheContinue)
{
    for (const bool offer : {false, true})
    {
        SCOPED_TRACE(offer);
        GameSceneHarness scene;
        scene.PutMissionsOutOfReach();
        game::LaunchOptions options;
        options.Build = game::GameController::BuildType::DebugBuild;
        options.OfferContinue = offer;
        game::ApplyLaunchOptions(options);
        scene.PlayFromMenu();
        LoseWithScore(scene, 3);
        EXPECT_EQ(scene.ActiveUI(), offer ? UIType::GameContinue : UIType::GameOver);
    }
}

TEST(GameOver, RoadOfTwoGamesStoresEachStepAndDeclinesTheContinueOnRealTime)
{
    GameSceneHarness scene;
    ASSERT_EQ(scene.ActiveUI(), UIType::MainMenu);
    ASSERT_NE(game::FairnessController::Instance(), nullptr);
    scene.Save().HighScore = 10; // a best from an earlier run
    scene.PutMissionsOutOfReach();
    scene.PlayFromMenu();
    Journal::Clear();

    // First game: 12 points, under the fairness target.
    LoseWithScore(scene, 12);
    ASSERT_EQ(scene.ActiveUI(), UIType::GameOver);
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f) << "the game clock stands still behind game over";
    EXPECT_EQ(TextOf(scene, "Game Over Score"), "12");
    EXPECT_EQ(TextOf(scene, "Game Over Best"), "BEST: 12");
    EXPECT_EQ(TextOf(scene, "Recent Scores Summary"), "LAST GAME  \xC2\xB7  AVERAGE 12");
    EXPECT_EQ(game::GameController::Instance()->GameOverCounter(), 1);
    {
        const nlohmann::json file = SavedFile(scene);
        EXPECT_EQ(file["HighScore"], 12);
        EXPECT_EQ(file["GameOverScoreList"], nlohmann::json::array({12}));
        EXPECT_NEAR(file["AlphaModifier"].get<float>(), 0.002f, 1e-6f) << "a poor game raises the modifier";
        EXPECT_EQ(file["AdsDelayCounter"], 0) << "a fresh install's one game of delay is spent";
    }
    const std::vector<std::string> steps = {"audio normal",     "ads reload requested",
                                            "banner hidden",    "interstitial requested",
                                            "banner requested", "analytics UIGameOver"};
    EXPECT_EQ(JournalFrom("audio normal"), steps);

    // Play again: the clock runs, the banner goes, a fresh game opens.
    scene.Run(30);
    Journal::Clear();
    scene.PlayFromMenu("PlayAgain");
    ASSERT_EQ(scene.ActiveUI(), UIType::Game);
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Journal::Count("banner hidden"), 1u);

    // Second game with the continue switched on and a stored list longer than ten.
    ContinueScreen(scene).SetGameContinueEnabled(true);
    scene.Save().GameOverScoreList = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 11, 22, 33, 44};
    LoseWithScore(scene, 25);
    ASSERT_EQ(scene.ActiveUI(), UIType::GameContinue);
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    EXPECT_EQ(SavedFile(scene)["HighScore"], 12) << "nothing is booked while the offer is open";
    EXPECT_FALSE(Shown(scene, "NoThanks"));
    EXPECT_EQ(TextOf(scene, "Continue Countdown"), "10");

    // The countdown and the no button run on real time while the game clock stands still.
    const double gameTime = platform::Time::GameTime();
    scene.Run(30); // 0.6 s
    EXPECT_EQ(platform::Time::GameTime(), gameTime);
    EXPECT_NEAR(ContinueScreen(scene).Timer(), 10.0f - 31 * Frame, 1e-3f);
    EXPECT_FALSE(Shown(scene, "NoThanks")) << "before 0.7 s";
    scene.Run(6);
    EXPECT_TRUE(Shown(scene, "NoThanks")) << "after 0.7 s";
    EXPECT_EQ(TextOf(scene, "Continue Countdown"), "10");
    scene.Run(15);
    EXPECT_EQ(TextOf(scene, "Continue Countdown"), "9");

    // Declined: the game-over screen books the game.
    scene.Tap("NoThanks");
    ASSERT_EQ(scene.ActiveUI(), UIType::GameOver);
    EXPECT_FALSE(ContinueScreen(scene).TimerEnabled());
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    scene.Run(1);
    {
        const nlohmann::json file = SavedFile(scene);
        EXPECT_EQ(file["HighScore"], 25);
        EXPECT_EQ(file["GameOverScoreList"], nlohmann::json::array({25, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
        // The losing streak breaks: the modifier comes down by exactly one first step.
        EXPECT_NEAR(file["AlphaModifier"].get<float>(), 0.001f, 1e-6f);
        EXPECT_EQ(file["AdsDelayCounter"], 0) << "never below 0";
    }
    EXPECT_EQ(TextOf(scene, "Recent Scores Summary"), "LAST 10 GAMES  \xC2\xB7  AVERAGE 7");
    EXPECT_EQ(Journal::Count("rewarded video requested GameContinue"), 0u);

    // Home: the main menu over a cleared field, the clock running again.
    scene.Run(30);
    scene.Tap("Home");
    scene.Run(2);
    EXPECT_EQ(scene.ActiveUI(), UIType::MainMenu);
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(scene.world->SpikesSpawnedObjectList().empty());
    EXPECT_TRUE(scene.world->ItemObjectList.empty());
    EXPECT_EQ(SavedFile(scene)["GameOverScoreList"].size(), 10u);
}
} // namespace

namespace
{
// A mission service whose mission completes with the first score of a game when asked to, and
// that counts the resets of that flag (the game screen clears it at the start of every game).
class MissionsForTest final : public game::MissionService
{
public:
    explicit MissionsForTest(bool completesInGame) : _completesInGame(completesInGame) {}
    void UpdateScoreMissions(int /*score*/) override { _completed = _completed || _completesInGame; }
    bool MissionCompleteDuringGameplay() const override { return _completed; }
    void ResetMissionCompleteDuringGameplay() override
    {
        _completed = false;
        ++resets;
    }
    void ResetCurrentMissionCheckOnGameplay() override {}
    game::MissionLine CurrentMissionLine() const override { return {}; }
    int resets = 0;

private:
    bool _completesInGame;
    bool _completed = false;
};

// Puts the platform and the mission service back whatever a case set.
struct RestoreServices
{
    ~RestoreServices()
    {
        game::Services::SetMissions(nullptr);
        platform::Device::SetPlatform(platform::Device::PlatformType::Desktop);
    }
};

TEST(GameOver, MissionRewardAndRatePromptDecideWhatFollows)
{
    using Platform = platform::Device::PlatformType;
    struct Case
    {
        const char* what;
        bool missionCompleted;
        bool rateDue;
        Platform platform;
        UIType active;
        bool ads; // an interstitial and the banner are asked for
    };
    const Case cases[] = {
        {"nothing due", false, false, Platform::Desktop, UIType::GameOver, true},
        {"rate prompt due", false, true, Platform::Android, UIType::RateGame, false},
        {"rate prompt due on iOS", false, true, Platform::IOS, UIType::GameOver, false},
        // The mission question is on top, so the rate prompt is refused and not shown this time.
        {"mission and rate prompt", true, true, Platform::Desktop, UIType::Confirm, false},
        {"mission only", true, false, Platform::Desktop, UIType::Confirm, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RestoreServices restore;
        GameSceneHarness scene;
        MissionsForTest missions(c.missionCompleted);
        game::Services::SetMissions(&missions);
        platform::Device::SetPlatform(c.platform);
        int questions = 0;
        GameOverScreen(scene).SetMissionCompleteQuestion(
            [&]
            {
                ++questions;
                scene.ui->DisplayUIConfirm();
            });
        GameOverScreen(scene).SetRateGameDue([&c] { return c.rateDue; });
        if (c.rateDue)
            StartEnoughGamesForTheRatePrompt(); // the prompt checks this itself too
        scene.PlayFromMenu();
        Journal::Clear();
        const int resetsAtStart = missions.resets; // the game screen clears the flag as a game starts

        LoseWithScore(scene, 3);
        EXPECT_EQ(scene.ActiveUI(), c.active);
        EXPECT_EQ(questions, c.missionCompleted ? 1 : 0);
        EXPECT_EQ(missions.resets - resetsAtStart, c.missionCompleted ? 1 : 0);
        EXPECT_EQ(Journal::Count("interstitial requested"), c.ads ? 1u : 0u);
        EXPECT_EQ(Journal::Count("banner requested"), c.ads ? 1u : 0u);
        EXPECT_EQ(Journal::Count("analytics UIGameOver"), 1u);
        EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
        EXPECT_EQ(SavedFile(scene)["GameOverScoreList"], nlohmann::json::array({3}));
    }
}

TEST(GameOver, TheSceneConnectsTheMissionQuestionAndTheRatePrompt)
{
    for (const bool missionCompleted : {false, true})
    {
        SCOPED_TRACE(missionCompleted ? "a mission completed" : "five games started");
        RestoreServices restore;
        GameSceneHarness scene;
        MissionsForTest missions(missionCompleted);
        game::Services::SetMissions(&missions);
        platform::Device::SetPlatform(platform::Device::PlatformType::Android);
        StartEnoughGamesForTheRatePrompt();
        scene.PlayFromMenu();
        LoseWithScore(scene, 3);
        // The mission question comes first and the rate prompt waits for another game over.
        EXPECT_EQ(scene.ActiveUI(), missionCompleted ? UIType::Confirm : UIType::RateGame);
        const auto* confirm = dynamic_cast<const game::UIConfirm*>(scene.ui->ScreenOf(UIType::Confirm));
        ASSERT_NE(confirm, nullptr);
        if (missionCompleted)
        {
            EXPECT_EQ(confirm->Confirm(), game::UIConfirm::ConfirmType::MissionComplete);
        }
    }
}

TEST(GameOver, RecordsTheScreensCannotTrustAreShownAndStoredWithinReason)
{
    constexpr int32_t Max = 2147483647;
    struct Case
    {
        const char* what;
        int32_t score;
        int32_t best;
        int32_t adsDelay;
        std::vector<int32_t> list;
        std::string scoreText;
        std::string bestText;
        int32_t storedBest;
        int32_t adsDelayAfter;
        std::vector<int32_t> storedList;
        std::string summary;
    };
    const std::string dot = "  \xC2\xB7  ";
    const Case cases[] = {
        {"negative score", -7, 10, 1, {}, "0", "BEST: 10", 10, 0, {0}, "LAST GAME" + dot + "AVERAGE 0"},
        {"largest score",
         Max,
         10,
         0,
         {Max},
         "2,147,483,647",
         "BEST: 2,147,483,647",
         Max,
         0,
         {Max, Max},
         "LAST 2 GAMES" + dot + "AVERAGE 2,147,483,647"},
        {"negative best and ads delay",
         4,
         -50,
         -3,
         {},
         "4",
         "BEST: 4",
         4,
         -3,
         {4},
         "LAST GAME" + dot + "AVERAGE 4"},
        {"long list with nonsense",
         6,
         6,
         2,
         {-5, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
         "6",
         "BEST: 6",
         6,
         1,
         {6, 0, 3, 3, 3, 3, 3, 3, 3, 3},
         "LAST 10 GAMES" + dot + "AVERAGE 3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RestoreServices restore;
        GameSceneHarness scene;
        // Even the largest score completes no mission here: no reward offer follows the game.
        MissionsForTest missions(false);
        game::Services::SetMissions(&missions);
        scene.PlayFromMenu();
        scene.Save().HighScore = c.best;
        scene.Save().AdsDelayCounter = c.adsDelay;
        scene.Save().GameOverScoreList = c.list;
        // The score as the game left it, whatever that was.
        game::GameController::Instance()->AddScore(c.score, 0.0f);
        scene.Run(1);
        scene.world->TakeDamage(scene.world->CurrentHealth());
        scene.Run(1);
        ASSERT_EQ(scene.ActiveUI(), UIType::GameOver);
        EXPECT_EQ(TextOf(scene, "Game Over Score"), c.scoreText);
        EXPECT_EQ(TextOf(scene, "Game Over Best"), c.bestText);
        EXPECT_EQ(TextOf(scene, "Recent Scores Summary"), c.summary);
        const nlohmann::json file = SavedFile(scene);
        EXPECT_EQ(file["HighScore"], c.storedBest);
        EXPECT_EQ(file["AdsDelayCounter"], c.adsDelayAfter);
        EXPECT_EQ(file["GameOverScoreList"], nlohmann::json(c.storedList));
        // A long number gets a smaller font, so it stays on its card.
        const platform::Text* score =
            scene.engine.Find("Game Over Score")->GetComponentInChildren<platform::Text>();
        EXPECT_LE(score->FontSize() * static_cast<float>(c.scoreText.size()), 150.0f * 7.0f);
    }
}

TEST(GameContinue, CountdownClosesTheOfferNearItsEndEvenAfterALongFrame)
{
    struct Case
    {
        const char* what;
        float lastFrameSeconds;
    };
    const Case cases[] = {{"frames of 0.02 s", 0.02f}, {"a long last frame", 0.3f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameSceneHarness scene;
        ContinueScreen(scene).SetGameContinueEnabled(true);
        scene.PlayFromMenu();
        LoseWithScore(scene, 2);
        ASSERT_EQ(scene.ActiveUI(), UIType::GameContinue);
        // Up with a tenth of a second left, as long as the bar shows more than 0.8 % of it.
        while (ContinueScreen(scene).Timer() > 0.1f)
            scene.Run(1);
        EXPECT_EQ(scene.ActiveUI(), UIType::GameContinue);
        EXPECT_GT(ContinueScreen(scene).Amount(), 0.008f);
        const platform::GameObject* bar = scene.engine.Find("Continue Bar");
        ASSERT_NE(bar, nullptr);
        const auto* fill = bar->Transform().Child(0)->Object().GetComponent<platform::Image>();
        ASSERT_NE(fill, nullptr);
        EXPECT_NEAR(fill->FillAmount(), ContinueScreen(scene).Amount(), 1e-6f);
        scene.engine.Step(c.lastFrameSeconds);
        scene.engine.Step(c.lastFrameSeconds);
        EXPECT_EQ(scene.ActiveUI(), UIType::GameOver);
        EXPECT_FALSE(ContinueScreen(scene).TimerEnabled());
        EXPECT_EQ(SavedFile(scene)["GameOverScoreList"], nlohmann::json::array({2}));
    }
}

TEST(GameContinue, YesContinuesOnTheDesktopAndAsksForAVideoElsewhere)
{
    using Platform = platform::Device::PlatformType;
    struct Case
    {
        Platform platform;
        UIType active;
        bool continued;
    };
    const Case cases[] = {{Platform::Desktop, UIType::GameOver, true},
                          {Platform::Android, UIType::GameContinue, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(platform::Device::PlatformName(c.platform));
        RestoreServices restore;
        GameSceneHarness scene;
        platform::Device::SetPlatform(c.platform);
        game::UIGameContinue& offer = ContinueScreen(scene);
        offer.SetGameContinueEnabled(true);
        scene.PutMissionsOutOfReach();
        scene.PlayFromMenu();
        LoseWithScore(scene, 5);
        ASSERT_EQ(scene.ActiveUI(), UIType::GameContinue);
        scene.Run(40);
        Journal::Clear();

        scene.Tap("Continue");
        EXPECT_EQ(scene.ActiveUI(), c.active);
        EXPECT_FALSE(offer.TimerEnabled());
        EXPECT_EQ(offer.GameContinueUsed(), c.continued);
        EXPECT_EQ(Journal::Count("analytics UIGameContinueYes"), c.continued ? 1u : 0u);
        EXPECT_EQ(Journal::Count("rewarded video requested GameContinue"), c.continued ? 0u : 1u);
        if (c.continued)
        {
            // The continue ends the game like declining it: the field is cleared, the game booked.
            EXPECT_TRUE(scene.world->ItemObjectList.empty());
            EXPECT_EQ(SavedFile(scene)["GameOverScoreList"], nlohmann::json::array({5}));
            // A second tap during the panel's hide animation reaches nothing.
            scene.Tap("Continue");
            EXPECT_EQ(Journal::Count("analytics UIGameContinueYes"), 1u);
        }
        else
        {
            // The video's outcome closes the panel; until then it stays, its countdown stopped.
            const float left = offer.Timer();
            scene.Run(20);
            EXPECT_EQ(offer.Timer(), left);
            EXPECT_EQ(scene.ActiveUI(), UIType::GameContinue);
            // No thanks still ends on game over, though a video was asked for.
            scene.Tap("NoThanks");
            EXPECT_EQ(scene.ActiveUI(), UIType::GameOver);
        }
    }
}
} // namespace
