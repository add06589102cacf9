#include "common/TempDataDir.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/crypto/Sha256.h"
#include "progression/SaveGameController.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

using game::SaveGameController;
using Json = nlohmann::ordered_json;

namespace
{
constexpr const char* SaveFile = "GameData.dat";
constexpr const char* PreviousFile = "GameData.dat.bak";

// Runs a call once, in the Update of the next frame, as game code changes the record.
class DuringUpdate final : public platform::Component
{
public:
    std::function<void()> Call;

protected:
    void Update() override
    {
        if (const std::function<void()> call = std::move(Call))
            call();
        Call = nullptr;
    }
};

// A launch (which writes a new file) and a component that acts inside the next frame. Every
// write keeps the file it replaces as the previous generation, so after a frame that file tells
// how many writes the frame made: one write leaves the text from before the frame there.
class SaveGameControllerFrameTest : public testing::Test
{
protected:
    SaveGameControllerFrameTest()
    {
        platform::Log::SetConsoleEnabled(false);
        engine = std::make_unique<platform::Engine>();
        save = &engine->CreateObject("SaveGameController").AddComponent<SaveGameController>();
        during = &engine->CreateObject("Game").AddComponent<DuringUpdate>();
        engine->Step(0.02f);
    }
    ~SaveGameControllerFrameTest() override
    {
        engine.reset();
        platform::Log::SetConsoleEnabled(true);
    }

    // Adds a coin and asks for a save, as a pickup does.
    void PickUpCoin()
    {
        ++save->SaveGameData().Coin;
        save->SaveGame();
    }
    int32_t CoinOnDisk() const { return Json::parse(data.Read(SaveFile))["Coin"].get<int32_t>(); }
    bool Sealed(const std::string& text) const
    {
        return Json::parse(text)["HashOfContents"] == SaveGameController::ContentsDigest(text);
    }

    test::TempDataDir data;
    std::unique_ptr<platform::Engine> engine;
    SaveGameController* save = nullptr;
    DuringUpdate* during = nullptr;
};
} // namespace

TEST_F(SaveGameControllerFrameTest, ChangesOfOneFrameAreWrittenOnceWhenItEnds)
{
    const std::string before = data.Read(SaveFile);
    bool unchangedDuringFrame = false;
    during->Call = [&]
    {
        for (int i = 0; i < 5; ++i)
            PickUpCoin();
        save->SaveGameData().HighScore = 77;
        save->SaveGame();
        unchangedDuringFrame = data.Read(SaveFile) == before;
    };
    engine->Step(0.02f);

    EXPECT_TRUE(unchangedDuringFrame) << "nothing is written before the frame ends";
    const std::string after = data.Read(SaveFile);
    EXPECT_EQ(CoinOnDisk(), 5);
    EXPECT_EQ(Json::parse(after)["HighScore"], 77);
    EXPECT_TRUE(Sealed(after));
    EXPECT_EQ(data.Read(PreviousFile), before)
        << "one write: the previous generation is the text before the frame";

    // A frame without changes writes nothing.
    engine->Step(0.02f);
    EXPECT_EQ(data.Read(SaveFile), after);
    EXPECT_EQ(data.Read(PreviousFile), before);

    save->SaveGame(); // outside a frame: written at once
    EXPECT_EQ(data.Read(SaveFile), after) << "the same record gives the same bytes either way";
}

TEST_F(SaveGameControllerFrameTest, ASaveWaitingInTheFrameIsWrittenOnPauseAndWhenTheControllerGoes)
{
    struct Case
    {
        const char* what;
        std::function<void()> interrupt;
    };
    const Case cases[] = {
        {"pause", [this] { engine->SendApplicationPause(true); }},
        {"resume", [this] { engine->SendApplicationPause(false); }},
        {"controller destroyed", [this] { engine->DestroyImmediate(&save->Object()); }},
    };
    int32_t coins = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(SaveGameController::Instance(), nullptr);
        int32_t onDiskAfterInterrupt = -1;
        during->Call = [&]
        {
            PickUpCoin();
            c.interrupt();
            onDiskAfterInterrupt = CoinOnDisk();
        };
        engine->Step(0.02f);
        ++coins;
        EXPECT_EQ(onDiskAfterInterrupt, coins) << "written at once, before the frame ends";
        EXPECT_TRUE(Sealed(data.Read(SaveFile)));
    }
}

TEST_F(SaveGameControllerFrameTest, OutsideAFrameASaveIsWrittenAtOnceAndTeardownAddsNothingUnasked)
{
    save->SaveGameData().Coin = 12;
    save->SaveGame();
    EXPECT_EQ(CoinOnDisk(), 12) << "outside a frame there is no end of frame to wait for";
    save->SaveGameData().Coin = 13;
    engine.reset(); // the record was not saved again: teardown writes nothing new
    EXPECT_EQ(CoinOnDisk(), 12);
}

TEST_F(SaveGameControllerFrameTest, HackedWritesNothingAtTheEndOfAFrameOnPauseOrTeardown)
{
    // A tampered coin count without a new digest: the next launch is Hacked.
    std::string text = data.Read(SaveFile);
    const size_t at = text.find("\"Coin\": 0");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 9, "\"Coin\": 500");
    data.Write(SaveFile, text);
    data.Write(PreviousFile, "previous");
    engine.reset();
    engine = std::make_unique<platform::Engine>();
    save = &engine->CreateObject("SaveGameController").AddComponent<SaveGameController>();
    during = &engine->CreateObject("Game").AddComponent<DuringUpdate>();
    ASSERT_TRUE(save->Hacked());

    during->Call = [&]
    {
        PickUpCoin();
        engine->SendApplicationPause(true);
        PickUpCoin();
    };
    engine->Step(0.02f);
    engine->Step(0.02f);
    EXPECT_EQ(save->SaveGameData().Coin, 502) << "the record in memory still changes";
    engine.reset();
    EXPECT_EQ(data.Read(SaveFile), text);
    EXPECT_EQ(data.Read(PreviousFile), "previous");
}
