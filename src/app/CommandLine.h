#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game
{

// The options of the twinfield binary. Outside tools rely on them: extend, never rename.
struct CommandLine
{
    bool Help = false;
    bool Version = false; // print the version and stop
    bool Headless = false;
    bool SkipLogo = false;               // start in the game scene without the boot scene's wait
    bool DebugOverlay = false;           // the on-screen console and FPS block
    std::optional<int64_t> Frames;       // stop after this many frames
    std::optional<float> FixedDeltaTime; // seconds per frame instead of the real clock
    std::optional<uint64_t> Seed;
    std::optional<std::string> DataDir;
    std::optional<std::string> Platform; // "desktop", "android" or "ios"
    std::optional<std::string> DumpState;
    std::optional<std::string> ScriptFile; // timed input, see Script.h
    std::optional<std::string> AssetDir;   // the data assets' folder instead of the one beside the program
    std::optional<std::string> Screenshot; // PNG of the last frame
    std::optional<std::string> RecordFile; // write the run's start, inputs and end there, see Replay.h
    std::optional<std::string> ReplayFile; // play a recorded run headless and check its end
    // The screen in pixels (headless) or the window's size; both or neither.
    std::optional<int> ScreenWidth;
    std::optional<int> ScreenHeight;
    std::optional<std::string> Build; // "debug", "qa" or "publish" (the default)
    std::vector<std::string> AdFail;  // "banner", "interstitial", "video": the test network fails these
    bool OfferContinue = false;       // a lost game offers to go on, which the shipped game never does
    static constexpr int MaxScreenSide = 8192;

    // Parses argv; on a bad option returns nothing and puts the reason in error.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments, std::string& error);
    static std::string Usage();
};

} // namespace game
