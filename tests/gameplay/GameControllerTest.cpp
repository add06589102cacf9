#include "gameplay/GameController.h"

#include "common/TempDataDir.h"
#include "gameplay/PoolController.h"
#include "gameplay/ScoreDisplay.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Journal.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/ui/Text.h"
#include "progression/SaveGameController.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using game::GameController;
using game::SaveGameController;

namespace
{
class GameControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        platform::Device::Reset();
        _engine.CreateObject("Save").AddComponent<SaveGameController>();
        _controller = &_engine.CreateObject("Game").AddComponent<GameController>();
        _engine.Step(0.02f);
    }

    game::SaveGameData& Record() { return SaveGameController::Instance()->SaveGameData(); }
    std::string FileText() const { return _data.Read("GameData.dat"); }

    test::TempDataDir _data;
    platform::Engine _engine;
    GameController* _controller = nullptr;
};

// Every total the game controller asks to show, as the save record holds it at the call, in
// order, and the counting time of each.
class RecordingScoreDisplay final : public game::ScoreDisplay
{
public:
    void UpdateScoreText(float durationSeconds) override
    {
        shown.push_back("score " + std::to_string(SaveGameController::Instance()->SaveGameData().Score));
        durations.push_back(durationSeconds);
    }
    void UpdateCoinText(float durationSeconds) override
    {
        shown.push_back("coin " + std::to_string(SaveGameController::Instance()->SaveGameData().Coin));
        durations.push_back(durationSeconds);
    }

    std::vector<std::string> shown;
    std::vector<float> durations;
};
} // namespace

TEST_F(GameControllerTest, CoinChangesSaveAtOnceAndNeverLeaveANegativeTotalWhereTheRuleSaysSo)
{
    struct Case
    {
        const char* operation;
        int32_t start;
        int32_t amount;
        int32_t expected;
    };
    const Case cases[] = {
        {"Remove", 4, 10, 0},
        {"Remove", 10, 4, 6},
        {"Set", 0, -5, 0},
        {"Set", 0, 12, 12},
        {"Add", 3, -5, -2},
        {"Add", INT_MAX - 1, 5, INT_MAX},
        {"Add", INT_MIN + 1, -5, INT_MIN},
        {"Remove", 5, INT_MIN, INT_MAX},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.operation << " " << c.amount << " from " << c.start);
        Record().Coin = c.start;
        if (std::string(c.operation) == "Remove")
            _controller->RemoveCoin(c.amount, 0.5f);
        else if (std::string(c.operation) == "Set")
            _controller->SetCoin(c.amount, 0.5f);
        else
            _controller->AddCoin(c.amount, 0.5f);
        EXPECT_EQ(Record().Coin, c.expected);
        EXPECT_NE(FileText().find("\"Coin\": " + std::to_string(c.expected) + ","), std::string::npos)
            << "the coin total reaches the file at once";
    }
}

TEST_F(GameControllerTest, ABurstOfCoinPickupsInOneFrameIsOneWriteHoldingThemAll)
{
    // Picks up coins in its Update, as the field does when the character sweeps a row of them.
    class Pickups final : public platform::Component
    {
    public:
        GameController* Controller = nullptr;
        int Count = 0;

    protected:
        void Update() override
        {
            for (; Count > 0; --Count)
                Controller->AddCoin(1, 0.0f);
        }
    };
    Record().Coin = 0;
    _controller->SetCoin(0, 0.0f);
    const std::string before = FileText();
    Pickups& pickups = _engine.CreateObject("Pickups").AddComponent<Pickups>();
    pickups.Controller = _controller;
    _engine.Step(0.02f); // Start
    pickups.Count = 8;
    _engine.Step(0.02f);
    EXPECT_EQ(Record().Coin, 8);
    EXPECT_NE(FileText().find("\"Coin\": 8,"), std::string::npos);
    // Every write keeps the file it replaces: one write left the text from before the frame.
    EXPECT_EQ(_data.Read("GameData.dat.bak"), before);
}

TEST_F(GameControllerTest, ScoreChangesStayInMemoryUntilTheNextSave)
{
    const std::string before = FileText();
    Record().Score = 9;
    _controller->AddScore(1, 0.0f);
    EXPECT_EQ(Record().Score, 10);
    _controller->SetScore(-5, 0.0f);
    EXPECT_EQ(Record().Score, 0);
    Record().Score = INT_MAX;
    _controller->AddScore(1, 0.0f);
    EXPECT_EQ(Record().Score, INT_MAX);
    EXPECT_EQ(FileText(), before);
}

TEST_F(GameControllerTest, AddScoreHandsTheNewScoreToTheScoreMissionsAndSetScoreDoesNot)
{
    platform::Journal::Clear();
    Record().Score = 9;
    _controller->AddScore(1, 0.0f);
    _controller->SetScore(-5, 0.0f);
    _controller->AddScore(3, 0.0f);
    const std::deque<std::string> expected = {"missions score 10", "missions score 3"};
    EXPECT_EQ(platform::Journal::Entries(), expected);
}

TEST_F(GameControllerTest, PauseAndResumeSetTheClockToExactlyZeroAndOne)
{
    platform::Time::SetTimeScale(0.37f);
    _controller->PauseGame();
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    _controller->ResumeGame();
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
}

TEST_F(GameControllerTest, RunCountersCountUntilReset)
{
    _controller->IncrementGamePlayCounter();
    _controller->IncrementGamePlayCounter();
    _controller->IncrementGameOverCounter();
    EXPECT_EQ(_controller->GamePlayCounter(), 2);
    EXPECT_EQ(_controller->GameOverCounter(), 1);
    _controller->ResetGameCounters();
    EXPECT_EQ(_controller->GamePlayCounter(), 0);
    EXPECT_EQ(_controller->GameOverCounter(), 0);
}

TEST_F(GameControllerTest, VibratesOnlyWhenThePlayerAllowsIt)
{
    const int before = platform::Device::VibrationCount();
    _controller->Vibrate();
    Record().VibrateEnabled = false;
    _controller->Vibrate();
    EXPECT_EQ(platform::Device::VibrationCount(), before + 1);
}

TEST_F(GameControllerTest, RateGameOpensThePlatformsStorePage)
{
    platform::Device::SetOpenURLEnabled(false);
    _controller->SetAndroidURL("https://store.example/details?id=com.x.game");
    _controller->SetIOSURL("https://apps.example/app/game/id5?mt=8");
    struct Case
    {
        platform::Device::PlatformType platform;
        const char* expected;
    };
    const Case cases[] = {
        {platform::Device::PlatformType::Android, "https://store.example/details?id=com.x.game"},
        {platform::Device::PlatformType::Desktop, "https://store.example/details?id=com.x.game"},
        {platform::Device::PlatformType::IOS, "https://apps.example/app/game/id5?mt=8&action=write-review"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(platform::Device::PlatformName(c.platform));
        platform::Device::SetPlatform(c.platform);
        platform::Journal::Clear();
        _controller->RateGame();
        EXPECT_EQ(platform::Device::LastOpenedURL(), c.expected);
        // Not opened for real: the journal says which link would have been.
        EXPECT_EQ(platform::Journal::Count(std::string("open ") + c.expected), 1u);
    }
}

TEST_F(GameControllerTest, FrameRateSettingsApplyBeforeTheFirstFrame)
{
    // SetUp's controller has the default, sixty frames a second without vertical sync.
    EXPECT_EQ(platform::Time::TargetFrameRate(), 60);
    EXPECT_EQ(platform::Time::VSyncCount(), 0);
}

TEST_F(GameControllerTest, UncappedFrameRateLeavesTheEngineDefaultsAlone)
{
    platform::Time::SetTargetFrameRate(-1);
    platform::Time::SetVSyncCount(1);
    GameController& second = _engine.CreateObject("Uncapped").AddComponent<GameController>();
    second.SetTargetFrameRate(GameController::TargetFrameRateType::Uncapped);
    // A duplicate never applies its settings; the instance does, once, before its first frame.
    _engine.Step(0.02f);
    EXPECT_EQ(platform::Time::TargetFrameRate(), -1);
    EXPECT_EQ(platform::Time::VSyncCount(), 1);
}

TEST_F(GameControllerTest, CameraShakeNeverStacksAndEndsOnTheStartPosition)
{
    platform::GameObject& cameraObject = _engine.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<platform::Camera>();
    cameraObject.Transform().SetPosition({0.0f, 1.0f, -10.0f});

    _controller->ShakeCamera(0.5f, 0.3f, 10, 90.0f);
    ASSERT_TRUE(_controller->ShakingCamera());
    _engine.Step(0.1f);
    const platform::Vector3 midShake = cameraObject.Transform().Position();
    _controller->ShakeCamera(5.0f, 3.0f, 10, 90.0f); // refused: one is running
    for (int i = 0; i < 20; ++i)
        _engine.Step(0.02f);
    EXPECT_FALSE(_controller->ShakingCamera()) << "the 0.5 s shake is over; a 5 s one would still run";
    EXPECT_NE(midShake, (platform::Vector3{0.0f, 1.0f, -10.0f}));
    EXPECT_EQ(cameraObject.Transform().Position(), (platform::Vector3{0.0f, 1.0f, -10.0f}));

    _controller->ShakeCamera(0.2f, 0.3f, 10, 90.0f);
    EXPECT_TRUE(_controller->ShakingCamera());
}

TEST_F(GameControllerTest, CameraDestroyedMidShakeDoesNotBlockTheNextShake)
{
    const auto makeCamera = [this](const char* name) -> platform::GameObject&
    {
        platform::GameObject& cameraObject = _engine.CreateObject(name);
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<platform::Camera>();
        return cameraObject;
    };
    platform::GameObject& first = makeCamera("First Camera");
    _controller->ShakeCamera(0.5f, 0.3f, 10, 90.0f);
    _engine.Step(0.1f);
    platform::GameObject::Destroy(&first);
    for (int i = 0; i < 30; ++i)
        _engine.Step(0.02f);

    platform::GameObject& second = makeCamera("Second Camera");
    second.Transform().SetPosition({0.0f, 1.0f, -10.0f});
    _controller->ShakeCamera(0.5f, 0.3f, 10, 90.0f);
    _engine.Step(0.1f);
    EXPECT_NE(second.Transform().Position(), (platform::Vector3{0.0f, 1.0f, -10.0f}))
        << "the shake of a destroyed camera must end with it";
}

TEST(GameControllerWithoutSave, RefusesCoinAndScoreChangesInsteadOfCrashing)
{
    test::TempDataDir data;
    platform::Device::Reset();
    platform::Engine engine;
    GameController& controller = engine.CreateObject("Game").AddComponent<GameController>();
    engine.Step(0.02f);
    ASSERT_EQ(SaveGameController::Instance(), nullptr);
    RecordingScoreDisplay display;
    controller.SetScoreDisplay(&display);

    controller.AddCoin(5, 0.0f);
    controller.RemoveCoin(5, 0.0f);
    controller.SetCoin(5, 0.0f);
    controller.AddScore(5, 0.0f);
    controller.SetScore(5, 0.0f);
    controller.Vibrate();
    EXPECT_FALSE(data.Exists("GameData.dat")) << "nothing may be saved without a save controller";
    EXPECT_TRUE(display.shown.empty()) << "a refused change shows nothing";
}

TEST(GameControllerStoreLinks, AreRebuiltFromTheProjectFolder)
{
    const GameController::StoreSettings settings{"play.store.example", "apps.store.example", "com.pelmora."};
    const GameController::StoreLinks links =
        GameController::ValidateStoreLinks("/home/dev/Twin Field-Game/Assets", -4, settings);
    EXPECT_EQ(links.AppleID, 0);
    EXPECT_EQ(links.AndroidURL, "https://play.store.example/store/apps/details?id=com.pelmora.twinfieldgame");
    EXPECT_EQ(links.IOSURL, "https://apps.store.example/ca/app/twin-field-game/id0?mt=8");
}

TEST(GameControllerNumbers, FormatWithGroupSeparators)
{
    EXPECT_EQ(GameController().NumberToStringCommaNumber(0), "0");
}

TEST_F(GameControllerTest, ProgressBarFromThePoolIsShownAtTheTargetUnderTheContainer)
{
    const game::Prefabs::Prefab bar = [](platform::Transform* parent) -> platform::GameObject&
    { return platform::Engine::Current().CreateObject("Bar", parent); };
    game::PoolController::PoolDictionary pools;
    game::PoolData pool;
    pool.ObjectTemplate = bar;
    pool.Amount = 1;
    pool.CanGrow = false;
    pools.emplace_back(game::PoolType::Coin, std::move(pool));
    _engine.CreateObject("Pools").AddComponent<game::PoolController>(std::move(pools));

    platform::GameObject& container = _engine.CreateObject("Container");
    container.Transform().SetPosition({5.0f, 5.0f, 0.0f});
    platform::GameObject& target = _engine.CreateObject("Target");
    target.Transform().SetPosition({1.0f, 2.0f, 0.0f});

    platform::GameObject* first = _controller->GetWorldUIProgressBarFromPool(
        game::PoolType::Coin, container.Transform(), target.Transform(), {0.0f, 0.5f, 0.0f});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->Transform().Parent(), &container.Transform());
    EXPECT_EQ(first->Transform().Position(), (platform::Vector3{1.0f, 2.5f, 0.0f}));

    // The pool cannot grow: the second request gets nothing and changes nothing.
    EXPECT_EQ(_controller->GetWorldUIProgressBarFromPool(game::PoolType::Coin, container.Transform(),
                                                         target.Transform(), {}),
              nullptr);
    EXPECT_EQ(container.Transform().ChildCount(), 1);
}

TEST_F(GameControllerTest, CurrencyColourFollowsItsChoice)
{
    platform::GameObject& label = _engine.CreateObject("Label");
    platform::Text& text = label.AddComponent<platform::Text>();
    text.SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    _controller->SetCurrencyColor({1.0f, 0.0f, 0.0f, 1.0f});

    _controller->SetCurrencyColorType(GameController::CurrencyColorType::MatchCurrencyTextColor);
    EXPECT_EQ(_controller->CurrentCurrencyColor(), platform::Color::White()) << "no text element to match";
    _controller->SetCurrencyColorText(&text);
    EXPECT_EQ(_controller->CurrentCurrencyColor(), (platform::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    _controller->SetCurrencyColorType(GameController::CurrencyColorType::SetToColor);
    EXPECT_EQ(_controller->CurrentCurrencyColor(), (platform::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    _controller->SetCurrencyColorType(static_cast<GameController::CurrencyColorType>(7));
    EXPECT_EQ(_controller->CurrentCurrencyColor(), platform::Color::White());
}

TEST_F(GameControllerTest, ShowsTheTotalsWhenADisplayIsSetAndAfterEveryChange)
{
    Record().Score = 12;
    Record().Coin = 30;
    RecordingScoreDisplay display;
    _controller->SetScoreDisplay(&display);
    _controller->AddScore(INT_MAX, 0.0f);
    _controller->SetScore(-4, 0.0f);
    _controller->AddCoin(5, 0.1f);
    _controller->RemoveCoin(50, 0.1f);
    _controller->SetCoin(7, 0.1f);
    const std::vector<std::string> expected = {
        "score 12", "coin 30", "score 2147483647", "score 0", "coin 35", "coin 0", "coin 7"};
    EXPECT_EQ(display.shown, expected);
    // A new display shows the totals at once; every change counts over the time it was given.
    const std::vector<float> durations = {0.0f, 0.0f, 0.0f, 0.0f, 0.1f, 0.1f, 0.1f};
    EXPECT_EQ(display.durations, durations);

    _controller->SetScoreDisplay(nullptr);
    _controller->AddCoin(1, 0.0f);
    _controller->AddScore(1, 0.0f);
    EXPECT_EQ(display.shown, expected) << "a display taken away is shown nothing more";
}
