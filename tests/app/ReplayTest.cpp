#include "app/Replay.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;
using game::Recording;
using Kind = platform::InputSystem::InjectedInput::Kind;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int ExitStatus(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Recording, EveryKindOfInputAndTheStartSurviveTheFileForm)
{
    Recording recording;
    recording.Seed = 18446744073709551615u;
    recording.FrameSeconds = 0.02f;
    recording.ScreenWidth = 450;
    recording.ScreenHeight = 800;
    recording.Platform = "android";
    recording.Build = "debug";
    recording.Logo = true;
    recording.AdFail = {"banner", "video"};
    recording.OfferContinue = true;
    recording.ClockTicks = 638000000000000000;
    recording.InitialSave = std::string("{\"Coin\": 3,\n \"HashOfContents\": \"ab\"}");
    recording.Frames = 99;
    using game::WindowChange;
    recording.Inputs = {
        {1, {Kind::Touch, 7, platform::TouchPhase::Canceled, {1.5f, -2.25f}, false, {}}, {}},
        {1, {Kind::MousePosition, 0, platform::TouchPhase::Began, {10.0f, 20.0f}, false, {}}, {}},
        {4, {Kind::MouseButton, 2, platform::TouchPhase::Began, {}, true, {}}, {}},
        {4, {Kind::Key, 0, platform::TouchPhase::Began, {}, false, "AC Back"}, {}},
        {5, {Kind::Text, 0, platform::TouchPhase::Began, {}, false, "2001 \xC3\xA9"}, {}},
        {6, {Kind::GamepadStick, 0, platform::TouchPhase::Began, {0.5f, -1.0f}, false, {}}, {}},
        {7, {}, WindowChange{WindowChange::Kind::Resize, 720, 1280}},
        {7, {}, WindowChange{WindowChange::Kind::Focus, 0, 0, false}},
        {9, {}, WindowChange{WindowChange::Kind::Focus, 0, 0, true}},
        {98, {Kind::ReleaseAll, 0, platform::TouchPhase::Began, {}, false, {}}, {}},
    };
    recording.End = {12, 3, 40, {"Display", "Game", "Pause"}, std::string(64, 'f')};

    std::string error;
    const std::optional<Recording> read = Recording::Parse(recording.ToJsonText(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->Seed, recording.Seed);
    EXPECT_EQ(read->FrameSeconds, recording.FrameSeconds);
    EXPECT_EQ(read->ScreenWidth, 450);
    EXPECT_EQ(read->ScreenHeight, 800);
    EXPECT_EQ(read->Platform, "android");
    EXPECT_EQ(read->Build, "debug");
    EXPECT_TRUE(read->Logo);
    EXPECT_EQ(read->AdFail, recording.AdFail);
    EXPECT_TRUE(read->OfferContinue);
    EXPECT_EQ(read->ClockTicks, recording.ClockTicks);
    EXPECT_EQ(read->InitialSave, recording.InitialSave);
    EXPECT_EQ(read->Frames, 99);
    EXPECT_EQ(read->End, recording.End);
    ASSERT_EQ(read->Inputs.size(), recording.Inputs.size());
    for (size_t i = 0; i < recording.Inputs.size(); ++i)
    {
        SCOPED_TRACE(i);
        const auto& want = recording.Inputs[i];
        const auto& got = read->Inputs[i];
        EXPECT_EQ(got.Frame, want.Frame);
        EXPECT_EQ(got.Window, want.Window);
        if (want.Window)
            continue;
        EXPECT_EQ(got.Event.kind, want.Event.kind);
        EXPECT_EQ(got.Event.id, want.Event.id);
        EXPECT_EQ(got.Event.phase, want.Event.phase);
        EXPECT_EQ(got.Event.position.x, want.Event.position.x);
        EXPECT_EQ(got.Event.position.y, want.Event.position.y);
        EXPECT_EQ(got.Event.down, want.Event.down);
        EXPECT_EQ(got.Event.key, want.Event.key);
    }
    // The clock moves with the frames only: 50 frames of 0.02 s are one second, 10^7 ticks.
    EXPECT_EQ(read->ClockTicksAt(50) - read->ClockTicksAt(0), 10'000'000);
}

TEST(Recording, RefusesWhatIsNotARecordingOfThisForm)
{
    const std::string head = R"({"format": "twinfield-replay", "version": 1, "seed": 1, "frameSeconds": 0.02,
        "screen": [1080, 1920], "platform": "desktop", "clockTicks": 0, "frames": 10, )";
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "{"},
        {"another format", R"({"format": "other", "version": 1})"},
        {"a later version", R"({"format": "twinfield-replay", "version": 2})"},
        {"no inputs", head + R"("x": 0})"},
        {"an unknown input", head + R"("inputs": [[1, "jump"]]})"},
        {"a touch without its place", head + R"("inputs": [[1, "touch", 0, "began", 1]]})"},
        {"an unknown touch phase", head + R"("inputs": [[1, "touch", 0, "hovered", 1, 2]]})"},
        {"inputs out of frame order", head + R"("inputs": [[5, "release"], [4, "release"]]})"},
        {"a negative frame", head + R"("inputs": [[-1, "release"]]})"},
        {"a key as a number", head + R"("inputs": [[1, "key", 27, true]]})"},
        {"a resize to no size", head + R"("inputs": [[1, "resize", 0, 800]]})"},
        {"a resize past the largest screen", head + R"("inputs": [[1, "resize", 720, 9000]]})"},
        {"a focus that is not true or false", head + R"("inputs": [[1, "focus", 0]]})"},
        {"a zero frame time",
         R"({"format": "twinfield-replay", "version": 1, "seed": 1, "frameSeconds": 0, "screen": [1080, 1920],
             "platform": "desktop", "clockTicks": 0, "frames": 10, "inputs": []})"},
        {"a screen of no size",
         R"({"format": "twinfield-replay", "version": 1, "seed": 1, "frameSeconds": 0.02, "screen": [0, 1920],
             "platform": "desktop", "clockTicks": 0, "frames": 10, "inputs": []})"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Recording::Parse(c.text, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_TRUE(Recording::Parse(head + R"("inputs": [[1, "release"], [1, "key", "W", false]]})", error))
        << error;
}

TEST(Recording, DifferencesNameEachPartThatDisagrees)
{
    const Recording::Outcome recorded{4, 1, 4, {"Display", "Game", "GameOver"}, std::string("aa")};
    EXPECT_TRUE(Recording::Differences(recorded, recorded).empty());
    Recording::Outcome replayed = recorded;
    replayed.Coins = 2;
    replayed.Screens.pop_back();
    replayed.SaveSha256.reset();
    const std::vector<std::string> lines = Recording::Differences(recorded, replayed);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "coins 2, recorded 1");
    EXPECT_EQ(lines[1], "screens Display > Game, recorded Display > Game > GameOver");
    EXPECT_EQ(lines[2], "save file SHA-256 (none), recorded aa");
}

class ReplayRun : public testing::Test
{
protected:
    void SetUp() override
    {
        _dir = fs::temp_directory_path() / ("twinfield-replay-test-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir / "data");
        std::ofstream(_dir / "script.json") << R"({"events": [
            {"t": 0.5, "tap": "Play"},
            {"t": 1.0, "tap": "TutorialClose"},
            {"t": 3.0, "joystick": [1, 0.2], "for": 1.0},
            {"t": 4.5, "tap": "Switch Button"},
            {"t": 5.0, "joystick": [-1, 0.5], "for": 1.5}]})";
    }
    void TearDown() override { fs::remove_all(_dir); }

    std::string Game() const { return std::string(TWINFIELD_BINARY) + " "; }

    fs::path _dir;
};

TEST_F(ReplayRun, APlayedBackRunEndsAsRecordedAndAChangedOneIsCaught)
{
    const fs::path recording = _dir / "run.replay.json";
    ASSERT_EQ(ExitStatus(Game() +
                         "--headless --build qa --ad-fail interstitial --frames 480 --seed 3 --data-dir " +
                         (_dir / "data").string() + " --script " + (_dir / "script.json").string() +
                         " --record " + recording.string() + " 2>/dev/null"),
              0);
    std::string error;
    const std::optional<Recording> recorded = Recording::Load(recording.string(), error);
    ASSERT_TRUE(recorded) << error;
    EXPECT_EQ(recorded->Frames, 480);
    EXPECT_EQ(recorded->Build, "qa");
    EXPECT_EQ(recorded->AdFail, std::vector<std::string>{"interstitial"});
    EXPECT_EQ(recorded->End.Screens.back(), "Game");
    ASSERT_TRUE(recorded->End.SaveSha256);
    EXPECT_GT(recorded->Inputs.size(), 60u); // taps and a joystick held for 2.5 s

    const fs::path out = _dir / "replay.out";
    EXPECT_EQ(ExitStatus(Game() + "--replay " + recording.string() + " >" + out.string() + " 2>&1"), 0)
        << ReadFile(out);

    // The same run without the second push of the joystick ends elsewhere, and says how.
    Recording changed = *recorded;
    std::erase_if(changed.Inputs, [](const Recording::Input& input) { return input.Frame > 290; });
    const fs::path changedFile = _dir / "changed.replay.json";
    std::ofstream(changedFile) << changed.ToJsonText();
    EXPECT_EQ(ExitStatus(Game() + "--replay " + changedFile.string() + " >" + out.string() + " 2>&1"), 3);
    EXPECT_NE(ReadFile(out).find("replay differs: "), std::string::npos) << ReadFile(out);

    // A replay starts from the recorded save, so a data directory that holds one is refused.
    EXPECT_EQ(ExitStatus(Game() + "--replay " + recording.string() + " --data-dir " +
                         (_dir / "data").string() + " >" + out.string() + " 2>&1"),
              2);
    EXPECT_NE(ReadFile(out).find("already holds a save file"), std::string::npos) << ReadFile(out);
}

// The window's part of a run: focus lost in a game after its opening (it pauses and the sound is muted), the
// play area made smaller, the pause screen's Resume tapped where it now sits. A replay takes the same path;
// without the resize the recorded tap misses Resume and the game stays paused.
TEST_F(ReplayRun, FocusLossAndResizeArePlayedBackInTheirFrames)
{
    std::ofstream(_dir / "window.json") << R"({"events": [
        {"t": 0.5, "tap": "Play"},
        {"t": 1.0, "tap": "TutorialClose"},
        {"t": 5.0, "focus": false},
        {"t": 5.5, "resize": [720, 1280]},
        {"t": 6.5, "tap": "Resume"}]})";
    const fs::path recording = _dir / "window.replay.json";
    ASSERT_EQ(ExitStatus(Game() +
                         "--headless --build qa --ad-fail interstitial --frames 480 --seed 5 --data-dir " +
                         (_dir / "data").string() + " --script " + (_dir / "window.json").string() +
                         " --record " + recording.string() + " 2>/dev/null"),
              0);
    std::string error;
    const std::optional<Recording> recorded = Recording::Load(recording.string(), error);
    ASSERT_TRUE(recorded) << error;
    EXPECT_EQ(recorded->End.Screens.back(), "Game");
    std::vector<game::WindowChange> changes;
    for (const Recording::Input& input : recorded->Inputs)
        if (input.Window)
            changes.push_back(*input.Window);
    using game::WindowChange;
    EXPECT_EQ(changes, (std::vector<WindowChange>{{WindowChange::Kind::Focus, 0, 0, false},
                                                  {WindowChange::Kind::Resize, 720, 1280, true}}));

    const fs::path out = _dir / "replay.out";
    const fs::path dump = _dir / "replay.dump.json";
    EXPECT_EQ(ExitStatus(Game() + "--replay " + recording.string() + " --dump-state " + dump.string() + " >" +
                         out.string() + " 2>&1"),
              0)
        << ReadFile(out);
    const nlohmann::json state = nlohmann::json::parse(ReadFile(dump), nullptr, false);
    ASSERT_TRUE(state.is_object());
    EXPECT_LE(state["audio"]["levels"]["SFXControllerVolume"].get<double>(), -80.0) << "still muted";

    Recording withoutResize = *recorded;
    std::erase_if(withoutResize.Inputs, [](const Recording::Input& input)
                  { return input.Window && input.Window->Change == WindowChange::Kind::Resize; });
    const fs::path changedFile = _dir / "without-resize.replay.json";
    std::ofstream(changedFile) << withoutResize.ToJsonText();
    EXPECT_EQ(ExitStatus(Game() + "--replay " + changedFile.string() + " >" + out.string() + " 2>&1"), 3);
    EXPECT_NE(ReadFile(out).find("Pause"), std::string::npos) << ReadFile(out);
}

} // namespace
