/*
 * Turns a run of the game into JSON text and back, and feeds the recorded inputs into the
 * platform's input layer again. For a recording, PrepareRecordingRun fixes the options, Begin
 * takes the starting state from them and from the device, and ToJsonText writes the result out.
 * For a replay, Load hands the text to Parse, PrepareReplayRun rewrites the options and lays out a
 * data directory, and InjectFrame then moves a cursor through the inputs as the frame index rises.
 * CurrentOutcome and Differences close the circle by comparing two ends. The writing and reading
 * halves share the entry shapes and phase names, so a change to one needs the same change in the
 * other.
 */
#include "app/Replay.h"

#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/crypto/Sha256.h"
#include "platform/device/Culture.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/storage/DurableFile.h"
#include "progression/SaveGameController.h"
#include "ui/UIController.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

namespace game
{
namespace
{
using Json = nlohmann::ordered_json;
using Kind = platform::InputSystem::InjectedInput::Kind;

// Indexed by the numeric value of platform::TouchPhase, both when writing and when reading, so the
// order here must follow that enum. The words themselves are stored in recordings.
constexpr std::array<const char*, 5> PhaseNames{"began", "moved", "stationary", "ended", "canceled"};
constexpr double TicksPerSecond = 1e7;

// Each entry starts with the frame and the kind, and InputFromJson picks its branch by that kind
// and the exact entry length. A window change is tested first because Event then holds nothing but
// defaults.
Json InputToJson(const Recording::Input& input)
{
    if (const std::optional<WindowChange>& window = input.Window)
    {
        if (window->Change == WindowChange::Kind::Resize)
            return Json::array({input.Frame, "resize", window->Width, window->Height});
        return Json::array({input.Frame, "focus", window->Focused});
    }
    const platform::InputSystem::InjectedInput& e = input.Event;
    switch (e.kind)
    {
    case Kind::Touch:
        return Json::array({input.Frame, "touch", e.id, PhaseNames[static_cast<size_t>(e.phase)],
                            e.position.x, e.position.y});
    case Kind::MousePosition:
        return Json::array({input.Frame, "mouse", e.position.x, e.position.y});
    case Kind::MouseButton:
        return Json::array({input.Frame, "button", e.id, e.down});
    case Kind::Key:
        return Json::array({input.Frame, "key", e.key, e.down});
    case Kind::Text:
        return Json::array({input.Frame, "text", e.key});
    case Kind::GamepadStick:
        return Json::array({input.Frame, "stick", e.position.x, e.position.y});
    case Kind::ReleaseAll:
        return Json::array({input.Frame, "release"});
    }
    // Reached only when kind holds none of the enumerators above; the entry written is still one
    // that InputFromJson accepts.
    return Json::array({input.Frame, "release"});
}

// The type test has to come first, since get throws on a value that is no number. Whole numbers
// pass too, so a coordinate may be written as 540 or 540.0.
bool IsFloat(const Json& value)
{
    return value.is_number() && std::isfinite(value.get<double>());
}

// One input entry; a wrong shape returns nothing.
std::optional<Recording::Input> InputFromJson(const Json& entry)
{
    // The order of these tests matters: the size may be asked for and the elements indexed only
    // once the entry is known to be an array with at least two of them.
    if (!entry.is_array() || entry.size() < 2 || !entry[0].is_number_integer() || !entry[1].is_string())
        return std::nullopt;
    Recording::Input input;
    input.Frame = entry[0].get<int64_t>();
    if (input.Frame < 0)
        return std::nullopt;
    platform::InputSystem::InjectedInput& e = input.Event;
    const std::string kind = entry[1].get<std::string>();
    // Here and in the branches below, length and element types are checked before any get. A known
    // kind with the wrong shape therefore matches no branch and ends at the final return, just
    // like an unknown kind.
    if (kind == "touch" && entry.size() == 6 && entry[2].is_number_integer() && entry[3].is_string() &&
        IsFloat(entry[4]) && IsFloat(entry[5]))
    {
        e.kind = Kind::Touch;
        e.id = entry[2].get<int>();
        const std::string phase = entry[3].get<std::string>();
        size_t index = 0;
        // The position of the name is the enum value: "moved" stops at index 1. An index equal to
        // the size means that no name matched.
        while (index < PhaseNames.size() && phase != PhaseNames[index])
            ++index;
        if (index == PhaseNames.size())
            return std::nullopt;
        e.phase = static_cast<platform::TouchPhase>(index);
        e.position = {entry[4].get<float>(), entry[5].get<float>()};
        return input;
    }
    if (kind == "mouse" && entry.size() == 4 && IsFloat(entry[2]) && IsFloat(entry[3]))
    {
        e.kind = Kind::MousePosition;
        e.position = {entry[2].get<float>(), entry[3].get<float>()};
        return input;
    }
    if (kind == "button" && entry.size() == 4 && entry[2].is_number_integer() && entry[3].is_boolean())
    {
        e.kind = Kind::MouseButton;
        e.id = entry[2].get<int>();
        e.down = entry[3].get<bool>();
        return input;
    }
    if (kind == "key" && entry.size() == 4 && entry[2].is_string() && entry[3].is_boolean())
    {
        e.kind = Kind::Key;
        e.key = entry[2].get<std::string>();
        e.down = entry[3].get<bool>();
        return input;
    }
    if (kind == "stick" && entry.size() == 4 && IsFloat(entry[2]) && IsFloat(entry[3]))
    {
        e.kind = Kind::GamepadStick;
        e.position = {entry[2].get<float>(), entry[3].get<float>()};
        return input;
    }
    if (kind == "text" && entry.size() == 3 && entry[2].is_string())
    {
        e.kind = Kind::Text;
        e.key = entry[2].get<std::string>();
        return input;
    }
    if (kind == "release" && entry.size() == 2)
    {
        e.kind = Kind::ReleaseAll;
        return input;
    }
    if (kind == "resize" && entry.size() == 4 && entry[2].is_number_integer() && entry[3].is_number_integer())
    {
        const int64_t width = entry[2].get<int64_t>();
        const int64_t height = entry[3].get<int64_t>();
        // The limits are checked while the sides are still 64 bits wide. Narrowed first, a width
        // of 4294968016 would wrap to 720 and pass.
        if (width < 1 || height < 1 || width > CommandLine::MaxScreenSide ||
            height > CommandLine::MaxScreenSide)
            return std::nullopt;
        input.Window =
            WindowChange{WindowChange::Kind::Resize, static_cast<int>(width), static_cast<int>(height)};
        return input;
    }
    if (kind == "focus" && entry.size() == 3 && entry[2].is_boolean())
    {
        // The two zeros only fill the width and height, which a focus entry does not store.
        input.Window = WindowChange{WindowChange::Kind::Focus, 0, 0, entry[2].get<bool>()};
        return input;
    }
    return std::nullopt;
}

// Leaves out untouched when it returns false, so a caller that ignores the result keeps the
// default already there. Parse relies on this for the outcome's numbers.
template <class T> bool ReadNumber(const Json& object, const char* key, T& out)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return false;
    // An integer target takes only a JSON integer, so "frames": 7.5 is refused rather than cut to
    // 7. A float target takes either form, so "frameSeconds": 1 is accepted.
    if constexpr (std::is_integral_v<T>)
    {
        if (!it->is_number_integer())
            return false;
    }
    out = it->get<T>();
    return true;
}

} // namespace

// The layout is assembled by hand because dump can only write everything on one line or indent
// every level. Bytes that are not valid UTF-8 come out as the replacement character, where dump's
// default would throw.
std::string Recording::ToJsonText() const
{
    Json outcome;
    outcome["score"] = End.Score;
    outcome["coins"] = End.Coins;
    outcome["highScore"] = End.HighScore;
    outcome["screens"] = End.Screens;
    // Null stands for no save file at all, which keeps that case apart from a file with nothing in
    // it. The initialSave member below follows the same rule.
    outcome["saveSha256"] = End.SaveSha256 ? Json(*End.SaveSha256) : Json(nullptr);
    const std::pair<const char*, Json> members[] = {
        {"format", Format},
        {"version", FormatVersion},
        {"seed", Seed},
        {"frameSeconds", FrameSeconds},
        {"screen", Json::array({ScreenWidth, ScreenHeight})},
        {"platform", Platform},
        {"build", Build},
        {"adFail", AdFail},
        {"offerContinue", OfferContinue},
        {"logo", Logo},
        {"clockTicks", ClockTicks},
        {"initialSave", InitialSave ? Json(*InitialSave) : Json(nullptr)},
        {"frames", Frames},
        {"outcome", outcome},
    };
    // One member and one input a line keeps recordings readable and their diffs small.
    const auto dump = [](const Json& value)
    { return value.dump(-1, ' ', false, Json::error_handler_t::replace); };
    std::string text = "{\n";
    // Every member here ends in a comma, which is valid only because "inputs" always follows as
    // the last one.
    for (const auto& [name, value] : members)
        text += " \"" + std::string(name) + "\": " + dump(value) + ",\n";
    text += " \"inputs\": [";
    // The separator goes before each entry, so no comma trails the last: the first gets a bare
    // line break, later ones a comma and a line break. Without inputs the list closes at once as
    // [].
    for (size_t i = 0; i < Inputs.size(); ++i)
        text += (i == 0 ? "\n  " : ",\n  ") + dump(InputToJson(Inputs[i]));
    text += Inputs.empty() ? "]\n}\n" : "\n ]\n}\n";
    return text;
}

// Members needed to start the run are required, and a fault in them ends the parse. Optional ones
// that are absent or of the wrong type keep the defaults of Recording, and unknown members are
// ignored, so the format can grow.
std::optional<Recording> Recording::Parse(const std::string& text, std::string& error)
{
    // The false turns exceptions off: a syntax error gives a discarded value, which the next test
    // catches.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        error = "not a JSON object";
        return std::nullopt;
    }
    // This must follow the object test, because value throws on anything but an object. A missing
    // version counts as 0 and so fails against FormatVersion.
    if (json.value("format", std::string()) != Format || json.value("version", 0) != FormatVersion)
    {
        error = std::string("not a ") + Format + " file of version " + std::to_string(FormatVersion);
        return std::nullopt;
    }
    Recording recording;
    const auto screen = json.find("screen");
    const auto platformName = json.find("platform");
    // The chain relies on short-circuiting: screen and platform are compared with end before they
    // are dereferenced, and screen's size is known to be 2 before its elements are read.
    if (!ReadNumber(json, "seed", recording.Seed) ||
        !ReadNumber(json, "frameSeconds", recording.FrameSeconds) ||
        !ReadNumber(json, "clockTicks", recording.ClockTicks) ||
        !ReadNumber(json, "frames", recording.Frames) || screen == json.end() || !screen->is_array() ||
        screen->size() != 2 || !(*screen)[0].is_number_integer() || !(*screen)[1].is_number_integer() ||
        platformName == json.end() || !platformName->is_string())
    {
        error = "seed, frameSeconds, screen, platform, clockTicks and frames must all be there, as numbers "
                "(platform a name)";
        return std::nullopt;
    }
    recording.ScreenWidth = (*screen)[0].get<int>();
    recording.ScreenHeight = (*screen)[1].get<int>();
    recording.Platform = platformName->get<std::string>();
    if (const auto build = json.find("build"); build != json.end() && build->is_string())
        recording.Build = build->get<std::string>();
    if (const auto logo = json.find("logo"); logo != json.end() && logo->is_boolean())
        recording.Logo = logo->get<bool>();
    if (const auto offer = json.find("offerContinue"); offer != json.end() && offer->is_boolean())
        recording.OfferContinue = offer->get<bool>();
    if (const auto fail = json.find("adFail"); fail != json.end() && fail->is_array())
    {
        for (const Json& kind : *fail)
        {
            // Unlike a wrong type for the whole member, a wrong element is an error, so a replay
            // does not start with part of its ad failures left out.
            if (!kind.is_string())
            {
                error = "adFail must be a list of names";
                return std::nullopt;
            }
            recording.AdFail.push_back(kind.get<std::string>());
        }
    }
    // Asking for the range and negating it also turns away a NaN, for which every comparison is
    // false. The 8192 here and in the message equals CommandLine::MaxScreenSide; keep them in
    // step.
    if (!(recording.FrameSeconds > 0.0f && recording.FrameSeconds <= 1.0f) || recording.Frames < 0 ||
        recording.ScreenWidth < 1 || recording.ScreenHeight < 1 || recording.ScreenWidth > 8192 ||
        recording.ScreenHeight > 8192)
    {
        error = "frameSeconds must lie in (0, 1], frames be 0 or more and the screen 1 to 8192 pixels a side";
        return std::nullopt;
    }
    // A null or missing save leaves InitialSave empty, and PrepareReplayRun then writes no file,
    // so the run starts without one.
    if (const auto save = json.find("initialSave"); save != json.end() && save->is_string())
        recording.InitialSave = save->get<std::string>();
    const auto inputs = json.find("inputs");
    if (inputs == json.end() || !inputs->is_array())
    {
        error = "inputs must be a list";
        return std::nullopt;
    }
    // Frames may repeat but not fall, because InjectFrame stops at the first entry that lies
    // ahead. Frames 5, 5, 9 pass; 5, 9, 7 fail with "input 2", since the entry for 7 would
    // otherwise wait behind the one for 9.
    int64_t lastFrame = 0;
    for (size_t i = 0; i < inputs->size(); ++i)
    {
        std::optional<Input> input = InputFromJson((*inputs)[i]);
        if (!input || input->Frame < lastFrame)
        {
            error = "input " + std::to_string(i) + " is not a known input in frame order";
            return std::nullopt;
        }
        lastFrame = input->Frame;
        recording.Inputs.push_back(std::move(*input));
    }
    const auto outcome = json.find("outcome");
    // The outcome is optional, and so is each part of it: whatever is missing stays at zero or
    // empty, and the results of ReadNumber are dropped on purpose.
    if (outcome != json.end() && outcome->is_object())
    {
        ReadNumber(*outcome, "score", recording.End.Score);
        ReadNumber(*outcome, "coins", recording.End.Coins);
        ReadNumber(*outcome, "highScore", recording.End.HighScore);
        if (const auto screens = outcome->find("screens"); screens != outcome->end() && screens->is_array())
        {
            for (const Json& name : *screens)
            {
                if (name.is_string())
                    recording.End.Screens.push_back(name.get<std::string>());
            }
        }
        if (const auto sha = outcome->find("saveSha256"); sha != outcome->end() && sha->is_string())
            recording.End.SaveSha256 = sha->get<std::string>();
    }
    return recording;
}

std::optional<Recording> Recording::Load(const std::string& path, std::string& error)
{
    const std::optional<std::string> text = platform::DurableFile::Read(path, MaxBytes);
    if (!text)
    {
        // Read gives nothing in both cases, so the message names both. Shifting by 20 undoes the
        // shift in MaxBytes: 67108864 becomes 64.
        error = "cannot be read, or is over " + std::to_string(MaxBytes >> 20) + " MiB";
        return std::nullopt;
    }
    return Parse(*text, error);
}

void Recording::PrepareRecordingRun(CommandLine& line)
{
    // Each draw gives 32 bits, and two are joined to fill the seed: 1 and 2 make 0x100000002. The
    // cast must come before the shift, as shifting a 32-bit value by 32 is undefined.
    if (!line.Seed)
        line.Seed = (static_cast<uint64_t>(std::random_device{}()) << 32) | std::random_device{}();
    if (!line.FixedDeltaTime)
        line.FixedDeltaTime = 1.0f / 60.0f;
}

Recording Recording::Begin(const CommandLine& line)
{
    Recording recording;
    // PrepareRecordingRun should have filled the seed and frame time in already, so that the run
    // and its record share them; without it the seed is recorded as 0.
    recording.Seed = line.Seed.value_or(0);
    recording.FrameSeconds = line.FixedDeltaTime.value_or(1.0f / 60.0f);
    // Size and platform are asked of the running system, not of the options, so they are right
    // even when the command line named neither. Logo, Frames, Inputs and End keep their defaults
    // here and are left to the caller.
    recording.ScreenWidth = platform::Screen::Width();
    recording.ScreenHeight = platform::Screen::Height();
    recording.Platform = platform::Device::PlatformName(platform::Device::Platform());
    recording.Build = line.Build.value_or(recording.Build);
    recording.AdFail = line.AdFail;
    recording.OfferContinue = line.OfferContinue;
    recording.ClockTicks = platform::Culture::ToTicks(platform::Culture::Now());
    recording.InitialSave = platform::DurableFile::Read(SaveGameController::FilePath());
    return recording;
}

bool Recording::PrepareReplayRun(CommandLine& line, std::string& createdDataDir, std::string& error) const
{
    // These assignments overwrite whatever the command line gave, since a replay with another seed
    // or frame time would be another run.
    line.Headless = true;
    line.Seed = Seed;
    line.FixedDeltaTime = FrameSeconds;
    line.Frames = Frames;
    line.ScreenWidth = ScreenWidth;
    line.ScreenHeight = ScreenHeight;
    line.Platform = Platform;
    line.Build = Build;
    line.AdFail = AdFail;
    line.OfferContinue = OfferContinue;
    if (line.DataDir)
    {
        // A save already there would be overwritten by the recorded one or, when the recording has
        // none, be loaded in its place.
        if (platform::DurableFile::Exists(*line.DataDir + "/" + SaveGameController::FileName))
        {
            error = "the data directory " + *line.DataDir +
                    " already holds a save file; a replay starts "
                    "from the recorded one";
            return false;
        }
    }
    else
    {
        // Passing an error code keeps temp_directory_path from throwing; on failure /tmp is used.
        std::error_code failure;
        const std::filesystem::path base = std::filesystem::temp_directory_path(failure);
        std::string pattern =
            ((failure ? std::filesystem::path("/tmp") : base) / "twinfield-replay-XXXXXX").string();
        // mkdtemp replaces the six X in place and creates the folder, so pattern must be a
        // writable string and afterwards holds the real path.
        if (mkdtemp(pattern.data()) == nullptr)
        {
            error = "cannot make a data directory under " + base.string();
            return false;
        }
        // Set before the save file is written, so the caller can still remove the folder if that
        // write fails. It stays untouched when the user named the directory.
        createdDataDir = pattern;
        line.DataDir = pattern;
    }
    if (InitialSave &&
        !platform::DurableFile::Write(*line.DataDir + "/" + SaveGameController::FileName, *InitialSave))
    {
        error = "cannot write the starting save file into " + *line.DataDir;
        return false;
    }
    return true;
}

// Computed from the index rather than summed frame by frame, so rounding never builds up. At 1/60
// s, frame 600 adds 100000005 ticks, about 10 s; the odd 5 comes from the float's own rounding. In
// float arithmetic, values of that size would be 8 ticks apart.
int64_t Recording::ClockTicksAt(int64_t frame) const
{
    return ClockTicks +
           std::llround(static_cast<double>(frame) * static_cast<double>(FrameSeconds) * TicksPerSecond);
}

// Call it with rising frame indices: the cursor never goes back, so each entry is delivered once
// and a Recording plays through once. Testing for <= rather than == means that an entry whose
// frame was skipped comes late instead of blocking all those behind it.
void Recording::InjectFrame(int64_t frame, const WindowChangeHandler& handler)
{
    for (; _nextInput < Inputs.size() && Inputs[_nextInput].Frame <= frame; ++_nextInput)
    {
        if (const std::optional<WindowChange>& window = Inputs[_nextInput].Window)
        {
            // Without a handler the change is dropped, yet continue still runs the loop's
            // increment, so the cursor moves past it.
            if (handler)
                handler(*window);
            continue;
        }
        const platform::InputSystem::InjectedInput& e = Inputs[_nextInput].Event;
        switch (e.kind)
        {
        case Kind::Touch:
            platform::Input::InjectTouch(e.id, e.phase, e.position);
            break;
        case Kind::MousePosition:
            platform::Input::InjectMousePosition(e.position);
            break;
        case Kind::MouseButton:
            platform::Input::InjectMouseButton(e.id, e.down);
            break;
        case Kind::Key:
            platform::Input::InjectKey(e.key, e.down);
            break;
        case Kind::Text:
            platform::Input::InjectText(e.key);
            break;
        case Kind::GamepadStick:
            platform::Input::InjectGamepadStick(e.position);
            break;
        case Kind::ReleaseAll:
            platform::Input::ReleaseAll();
            break;
        }
    }
}

// A scene without one of the controllers leaves that part at zero or empty instead of failing.
Recording::Outcome Recording::CurrentOutcome()
{
    Outcome outcome;
    if (const SaveGameController* save = SaveGameController::Instance())
    {
        outcome.Score = save->SaveGameData().Score;
        outcome.Coins = save->SaveGameData().Coin;
        outcome.HighScore = save->SaveGameData().HighScore;
    }
    if (const UIController* ui = UIController::Instance())
    {
        for (const UIController::UIType type : ui->UIStack())
            outcome.Screens.emplace_back(UIController::Name(type));
    }
    // The hash covers the file on disk while the numbers above come from memory, so progress not
    // yet written shows in one and not in the other.
    if (const std::optional<std::string> bytes = platform::DurableFile::Read(SaveGameController::FilePath()))
        outcome.SaveSha256 = platform::Sha256::HexHash(*bytes);
    return outcome;
}

std::vector<std::string> Recording::Differences(const Outcome& recorded, const Outcome& replayed)
{
    std::vector<std::string> lines;
    // Adds a line to lines only when the values differ. The arguments come recorded first, but the
    // text puts the replayed value first.
    const auto number = [&](const char* name, int64_t was, int64_t is)
    {
        if (was != is)
            lines.push_back(std::string(name) + " " + std::to_string(is) + ", recorded " +
                            std::to_string(was));
    };
    number("score", recorded.Score, replayed.Score);
    number("coins", recorded.Coins, replayed.Coins);
    number("high score", recorded.HighScore, replayed.HighScore);
    // Joins the stack bottom first, as in "MainMenu > Game", and names an empty one so that the
    // message does not end in a gap.
    const auto join = [](const std::vector<std::string>& names)
    {
        std::string text;
        for (const std::string& name : names)
            text += (text.empty() ? "" : " > ") + name;
        return text.empty() ? std::string("(empty)") : text;
    };
    if (recorded.Screens != replayed.Screens)
        lines.push_back("screens " + join(replayed.Screens) + ", recorded " + join(recorded.Screens));
    // The optionals themselves are compared: two missing files agree, while a missing file and any
    // hash differ.
    if (recorded.SaveSha256 != replayed.SaveSha256)
        lines.push_back("save file SHA-256 " + replayed.SaveSha256.value_or("(none)") + ", recorded " +
                        recorded.SaveSha256.value_or("(none)"));
    return lines;
}

} // namespace game
