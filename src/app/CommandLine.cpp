#include "app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace game
{
namespace
{
bool ParseInteger(const std::string& text, int64_t min, int64_t& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < min)
        return false;
    value = parsed;
    return true;
}

bool ParseSeconds(const std::string& text, float& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(parsed) || parsed <= 0.0f || parsed > 1.0f)
        return false;
    value = parsed;
    return true;
}
// "WxH" in pixels, each side 1 to MaxScreenSide.
bool ParseSize(const std::string& text, int& width, int& height)
{
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    int64_t w = 0;
    int64_t h = 0;
    if (!ParseInteger(text.substr(0, x), 1, w) || !ParseInteger(text.substr(x + 1), 1, h) ||
        w > CommandLine::MaxScreenSide || h > CommandLine::MaxScreenSide)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
} // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& arguments, std::string& error)
{
    CommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& option = arguments[i];
        const auto value = [&](std::string& out)
        {
            if (i + 1 >= arguments.size())
            {
                error = option + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (option == "--help" || option == "-h")
        {
            line.Help = true;
        }
        else if (option == "--version")
        {
            line.Version = true;
        }
        else if (option == "--headless")
        {
            line.Headless = true;
        }
        else if (option == "--skip-logo")
        {
            line.SkipLogo = true;
        }
        else if (option == "--debug-overlay")
        {
            line.DebugOverlay = true;
        }
        else if (option == "--offer-continue")
        {
            line.OfferContinue = true;
        }
        else if (option == "--frames")
        {
            int64_t frames = 0;
            if (!value(text))
                return std::nullopt;
            if (!ParseInteger(text, 0, frames))
            {
                error = "--frames takes a whole number of frames, 0 or more, not \"" + text + "\"";
                return std::nullopt;
            }
            line.Frames = frames;
        }
        else if (option == "--fixed-dt")
        {
            float seconds = 0.0f;
            if (!value(text))
                return std::nullopt;
            if (!ParseSeconds(text, seconds))
            {
                error = "--fixed-dt takes seconds above 0 and at most 1, not \"" + text + "\"";
                return std::nullopt;
            }
            line.FixedDeltaTime = seconds;
        }
        else if (option == "--seed")
        {
            int64_t seed = 0;
            if (!value(text))
                return std::nullopt;
            if (!ParseInteger(text, 0, seed))
            {
                error = "--seed takes a whole number, 0 or more, not \"" + text + "\"";
                return std::nullopt;
            }
            line.Seed = static_cast<uint64_t>(seed);
        }
        else if (option == "--data-dir")
        {
            if (!value(text))
                return std::nullopt;
            if (text.empty())
            {
                error = "--data-dir needs a directory";
                return std::nullopt;
            }
            line.DataDir = text;
        }
        else if (option == "--platform")
        {
            if (!value(text))
                return std::nullopt;
            if (text != "desktop" && text != "android" && text != "ios")
            {
                error = "--platform is desktop, android or ios, not \"" + text + "\"";
                return std::nullopt;
            }
            line.Platform = text;
        }
        else if (option == "--dump-state")
        {
            if (!value(text))
                return std::nullopt;
            line.DumpState = text;
        }
        else if (option == "--asset-dir")
        {
            if (!value(text))
                return std::nullopt;
            if (text.empty())
            {
                error = "--asset-dir needs a directory";
                return std::nullopt;
            }
            line.AssetDir = text;
        }
        else if (option == "--screenshot")
        {
            if (!value(text))
                return std::nullopt;
            if (text.empty())
            {
                error = "--screenshot needs a file";
                return std::nullopt;
            }
            line.Screenshot = text;
        }
        else if (option == "--record" || option == "--replay")
        {
            if (!value(text))
                return std::nullopt;
            if (text.empty())
            {
                error = option + " needs a file";
                return std::nullopt;
            }
            (option == "--record" ? line.RecordFile : line.ReplayFile) = text;
        }
        else if (option == "--screen-size")
        {
            int width = 0;
            int height = 0;
            if (!value(text))
                return std::nullopt;
            if (!ParseSize(text, width, height))
            {
                error = "--screen-size takes WIDTHxHEIGHT in pixels, each 1 to " +
                        std::to_string(MaxScreenSide) + ", not \"" + text + "\"";
                return std::nullopt;
            }
            line.ScreenWidth = width;
            line.ScreenHeight = height;
        }
        else if (option == "--build")
        {
            if (!value(text))
                return std::nullopt;
            if (text != "debug" && text != "qa" && text != "publish")
            {
                error = "--build is debug, qa or publish, not \"" + text + "\"";
                return std::nullopt;
            }
            line.Build = text;
        }
        else if (option == "--ad-fail")
        {
            if (!value(text))
                return std::nullopt;
            line.AdFail.clear();
            for (size_t from = 0; from <= text.size();)
            {
                const size_t comma = std::min(text.find(',', from), text.size());
                const std::string kind = text.substr(from, comma - from);
                if (kind != "banner" && kind != "interstitial" && kind != "video")
                {
                    error = "--ad-fail takes banner, interstitial and video, separated by commas, not \"" +
                            kind + "\"";
                    return std::nullopt;
                }
                line.AdFail.push_back(kind);
                from = comma + 1;
            }
        }
        else if (option == "--script")
        {
            if (!value(text))
                return std::nullopt;
            line.ScriptFile = text;
        }
        else
        {
            error = "unknown option \"" + option + "\"";
            return std::nullopt;
        }
    }
    if (line.RecordFile && line.ReplayFile)
    {
        error = "--record and --replay cannot be used together";
        return std::nullopt;
    }
    return line;
}

std::string CommandLine::Usage()
{
    return "Usage: twinfield [options]\n"
           "\n"
           "  --help               show this text\n"
           "  --version            print the version (the one a save file records) and stop\n"
           "  --headless           run without a window or sound device (starts as --skip-logo)\n"
           "  --skip-logo          start in the game, without the studio logo's wait\n"
           "  --frames N           stop after N frames\n"
           "  --fixed-dt S         advance every frame by S seconds instead of the real clock\n"
           "  --seed N             seed the shared random generator, so a run repeats exactly\n"
           "  --data-dir DIR       keep the save file and the log in DIR\n"
           "  --platform P         behave as on desktop, android or ios\n"
           "  --dump-state FILE    write the observable state as JSON to FILE at exit\n"
           "  --screenshot FILE    write the last frame as a PNG image to FILE\n"
           "  --script FILE        play timed input from FILE: taps, holds, joystick pushes, keys\n"
           "  --asset-dir DIR      read the data assets (missions, shop, audio, sprites, pools) from DIR;\n"
           "                       the sprites come from DIR/../sprites\n"
           "  --record FILE        write the run (seed, frame time, every input by frame, how it\n"
           "                       ended) to FILE; the frame time is fixed, 1/60 s unless --fixed-dt\n"
           "  --replay FILE        play a recorded run headless in a fresh data directory (or an\n"
           "                       empty --data-dir) and check that it ends as recorded\n"
           "  --screen-size WxH    the screen's size in pixels: a headless run's (1080x1920 unless\n"
           "                       set) or the window's\n"
           "  --build B            behave as the debug, qa or publish build (publish unless set): only\n"
           "                       publish asks for the birth date; the others take an adult player\n"
           "  --ad-fail KINDS      the test ad network fails to load these: banner, interstitial, video\n"
           "                       (separated by commas)\n"
           "  --offer-continue     a lost game offers to go on (the continue screen, switched off\n"
           "                       in the shipped game), to try and picture that screen\n"
           "  --debug-overlay      show the log console and the FPS and device block (a debug\n"
           "                       build shows them in a window without this)\n";
}

} // namespace game
