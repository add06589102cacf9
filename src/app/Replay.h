#pragma once

#include "app/CommandLine.h"
#include "app/WindowChange.h"
#include "platform/input/InputSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game
{

// A run that can be played again exactly: how it started (seed, frame time, screen, platform,
// the local time and the save file) and every input by the frame that first saw it, with what
// the run ended in. Stored as one JSON object:
//   {"format": "twinfield-replay", "version": 1, "seed": 7, "frameSeconds": 0.0166667,
//    "screen": [1080, 1920], "platform": "desktop", "build": "publish", "adFail": [],
//    "offerContinue": false, "logo": false,
//    "clockTicks": 638...,
//    "initialSave": "<the save file's text>" or null, "frames": 600,
//    "inputs": [[frame, "touch", finger, "began", x, y], [frame, "mouse", x, y],
//               [frame, "button", button, true], [frame, "key", "Escape", true],
//               [frame, "text", "2001"], [frame, "stick", x, y],
//               [frame, "release"], [frame, "resize", 720, 1280], [frame, "focus", false]],
//    "outcome": {"score": 12, "coins": 3, "highScore": 12, "screens": ["MainMenu", "Game"],
//                "saveSha256": "<64 hex digits>" or null}}
// Outside tools rely on this form: extend it, never rename what exists.
struct Recording
{
    // An input, or a change of the window (its play area resized, its focus lost or back), which
    // then takes the place of the input.
    struct Input
    {
        int64_t Frame = 0; // the loop's frame index before whose step it was injected
        platform::InputSystem::InjectedInput Event;
        std::optional<WindowChange> Window;
    };
    struct Outcome
    {
        int64_t Score = 0;
        int64_t Coins = 0;
        int64_t HighScore = 0;
        std::vector<std::string> Screens; // the screen stack, bottom first
        std::optional<std::string> SaveSha256;

        bool operator==(const Outcome&) const = default;
    };

    static constexpr const char* Format = "twinfield-replay";
    static constexpr int FormatVersion = 1;
    // Larger recordings are refused rather than read.
    static constexpr size_t MaxBytes = 64 << 20;

    uint64_t Seed = 0;
    float FrameSeconds = 1.0f / 60.0f;
    int ScreenWidth = 1080;
    int ScreenHeight = 1920;
    std::string Platform = "desktop";
    std::string Build = "publish";   // the --build the run had
    std::vector<std::string> AdFail; // the --ad-fail switches of the test ad network
    bool OfferContinue = false;      // --offer-continue
    bool Logo = false;               // the run opened on the studio logo's wait
    int64_t ClockTicks = 0;          // local time at the first frame, 100 ns ticks since 0001-01-01
    std::optional<std::string> InitialSave;
    int64_t Frames = 0;
    std::vector<Input> Inputs;
    Outcome End;

    std::string ToJsonText() const;
    // On a fault returns nothing and says why in error (the input's index where it is one).
    static std::optional<Recording> Parse(const std::string& text, std::string& error);
    static std::optional<Recording> Load(const std::string& path, std::string& error);

    // Fills in what a recorded run must fix before it starts: a seed (drawn when none is given)
    // and a fixed frame time (1/60 s unless given).
    static void PrepareRecordingRun(CommandLine& line);
    // Starts a record of the run that is about to begin with these options, in the data
    // directory and on the screen already set up: its clock starts now and its save file as it is.
    static Recording Begin(const CommandLine& line);
    // Turns the options into a replay of this recording: headless, its seed, frame time, frame
    // count, screen, platform, build and ad switches, and a data directory holding its starting save file:
    // --data-dir when it names one without a save file, else a fresh one made under the temporary folder
    // (returned in createdDataDir, for removal after the run).
    bool PrepareReplayRun(CommandLine& line, std::string& createdDataDir, std::string& error) const;

    // The local time that the frame of this index sees: the start plus the game's frames.
    int64_t ClockTicksAt(int64_t frame) const;
    // Every input of one frame, in the order it was injected; its window changes go to handler.
    void InjectFrame(int64_t frame, const WindowChangeHandler& handler);

    // What the current scene and save file say now.
    static Outcome CurrentOutcome();
    // One line per difference ("score 12, recorded 14"); empty when they agree.
    static std::vector<std::string> Differences(const Outcome& recorded, const Outcome& replayed);

private:
    size_t _nextInput = 0; // playback position in Inputs
};

} // namespace game
