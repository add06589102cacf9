#include "app/App.h"

#include "app/AudioState.h"
#include "app/DesktopControls.h"
#include "app/Replay.h"
#include "app/Script.h"
#include "app/ShopDump.h"
#include "gameplay/DeathRay.h"
#include "gameplay/Monster.h"
#include "gameplay/WorldController.h"
#include "missions/MissionState.h"
#include "monetisation/MonetisationDump.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Journal.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/device/Culture.h"
#include "platform/device/Device.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/storage/DurableFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIVisibility.h"
#include "player/PelmoraJoystick.h"
#include "progression/AssetFile.h"
#include "progression/SaveGameController.h"
#include "scenes/BootScene.h"
#include "scenes/GameScene.h"
#include "scenes/MonetisationSetup.h"
#include "ui/UIController.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

namespace game
{
namespace
{
std::atomic<bool> interrupted{false};

// A portrait window in screen points.
constexpr int DefaultWindowWidth = 540;
constexpr int DefaultWindowHeight = 960;

void OnInterrupt(int /*signal*/)
{
    interrupted = true;
}

// Joystick 0 in screen pixels: its base's centre and how far its knob travels.
std::optional<Script::JoystickGeometry> LocateJoystick(int index)
{
    const PelmoraJoystick* joystick = index == 0 ? FindSceneJoystick() : nullptr;
    if (joystick == nullptr)
        return std::nullopt;
    Script::JoystickGeometry geometry;
    geometry.CenterPixels = joystick->Transform().Position().XY();
    geometry.RadiusPixels = joystick->KnobMovementRadiusInPixels();
    return geometry;
}

nlohmann::ordered_json Position(const platform::GameObject* object)
{
    if (object == nullptr)
        return nullptr;
    const platform::Vector3 position = object->Transform().Position();
    return nlohmann::ordered_json::array({position.x, position.y});
}

// Pooled objects count while they are out on the field; parked and pooled ones do not.
template <class T> int ActiveCount()
{
    if (!platform::Engine::HasCurrent())
        return 0;
    return static_cast<int>(platform::Engine::Current().FindObjectsOfType<T>().size());
}

// An active UI object and the active ones below it, in drawing order: where it is on the screen
// (pixels, origin bottom left), whether a player sees it, what it reads and whether it takes taps.
void AddUIObjects(const platform::GameObject& object, nlohmann::ordered_json& list)
{
    if (object.Destroyed() || !object.ActiveInHierarchy())
        return;
    if (const platform::RectTransform* rect = object.GetComponent<platform::RectTransform>())
    {
        nlohmann::ordered_json entry;
        entry["name"] = object.Name();
        const platform::Rect pixels = rect->ScreenRect();
        entry["rect"] = {
            {"x", pixels.x}, {"y", pixels.y}, {"width", pixels.width}, {"height", pixels.height}};
        entry["shown"] = platform::UIVisibility::Of(object).Shown();
        if (const platform::Text* text = object.GetComponent<platform::Text>();
            text && text->IsActiveAndEnabled())
            entry["text"] = text->GetText();
        if (const platform::Button* button = object.GetComponent<platform::Button>())
            entry["interactable"] = button->IsInteractable();
        list.push_back(std::move(entry));
    }
    for (const platform::Transform* child : object.Transform().Children())
        AddUIObjects(child->Object(), list);
}

nlohmann::ordered_json UIObjects()
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    if (!platform::Engine::HasCurrent())
        return list;
    for (const platform::Canvas* canvas : platform::Canvas::RootCanvases(platform::Engine::Current()))
    {
        if (canvas->IsActiveAndEnabled())
            AddUIObjects(canvas->Object(), list);
    }
    return list;
}

nlohmann::ordered_json JournalEntries()
{
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const std::string& entry : platform::Journal::Entries())
        entries.push_back(entry);
    return entries;
}

nlohmann::ordered_json UIState()
{
    const UIController* ui = UIController::Instance();
    if (ui == nullptr)
        return nullptr;
    nlohmann::ordered_json state;
    state["active"] = UIController::Name(ui->ActiveUI());
    nlohmann::ordered_json stack = nlohmann::ordered_json::array();
    for (const UIController::UIType type : ui->UIStack())
        stack.push_back(UIController::Name(type));
    state["stack"] = stack;
    state["previous"] = UIController::Name(ui->PreviousUI());
    state["objects"] = UIObjects();
    return state;
}

nlohmann::ordered_json GameState()
{
    const WorldController* world = WorldController::Instance();
    if (world == nullptr)
        return nullptr;
    const SaveGameController* save = SaveGameController::Instance();
    nlohmann::ordered_json game;
    game["playing"] = world->GamePlaying();
    game["health"] = world->CurrentHealth();
    game["healthMax"] = world->NewPlayerHealthMax();
    game["level"] = world->CurrentLevelIndex();
    game["score"] = save != nullptr ? save->SaveGameData().Score : 0;
    game["spikeTraps"] = world->SpikesSpawnedObjectList().size();
    game["monsters"] = ActiveCount<Monster>();
    game["deathRays"] = ActiveCount<DeathRay>();
    game["items"] = world->ItemObjectList.size();
    game["playerOne"] = Position(world->PlayerOne);
    game["playerTwo"] = Position(world->PlayerTwo);
    return game;
}

LaunchOptions LaunchOptionsOf(const CommandLine& commandLine)
{
    LaunchOptions options;
    const std::string build = commandLine.Build.value_or("publish");
    options.Build = build == "debug" ? GameController::BuildType::DebugBuild
                    : build == "qa"  ? GameController::BuildType::QABuild
                                     : GameController::BuildType::PublishBuild;
    const auto fails = [&commandLine](const char* kind) {
        return std::find(commandLine.AdFail.begin(), commandLine.AdFail.end(), kind) !=
               commandLine.AdFail.end();
    };
    options.BannerFailsToLoad = fails("banner");
    options.InterstitialFailsToLoad = fails("interstitial");
    options.RewardedVideoFailsToLoad = fails("video");
    options.OfferContinue = commandLine.OfferContinue;
    return options;
}

platform::Device::PlatformType PlatformFromName(const std::string& name)
{
    if (name == "android")
        return platform::Device::PlatformType::Android;
    if (name == "ios")
        return platform::Device::PlatformType::IOS;
    return platform::Device::PlatformType::Desktop;
}

// Draws the current state once more and writes it as a PNG: into the window's renderer when
// there is one, else into an image in memory of the screen's size.
bool WriteScreenshot(platform::Renderer& renderer, platform::Window* window, const std::string& path)
{
    if (window != nullptr && window->Target() != nullptr)
    {
        renderer.Draw();
        return window->SaveScreenshot(path);
    }
    platform::RenderSurface surface(platform::Screen::Width(), platform::Screen::Height());
    if (!surface.Valid())
        return false;
    renderer.SetTarget(surface.Target());
    renderer.Draw();
    const bool saved = surface.SavePng(path);
    renderer.SetTarget(nullptr);
    return saved;
}

#ifdef NDEBUG
constexpr bool DevelopmentBuild = false;
#else
// A debug build shows the developer overlays in a window run without being asked.
constexpr bool DevelopmentBuild = true;
#endif

// Frames of a real-time run wait for the target frame rate; the default is 60.
double FrameBudgetSeconds()
{
    const int rate = platform::Time::TargetFrameRate();
    return 1.0 / (rate > 0 ? rate : 60);
}
// Says whether a replay ended as its recording did, naming each difference when not.
bool ReportReplay(const Recording& recording, int64_t frames)
{
    if (frames != recording.Frames)
    {
        std::fprintf(stderr, "twinfield: the replay stopped after %lld of %lld frames\n",
                     static_cast<long long>(frames), static_cast<long long>(recording.Frames));
        return false;
    }
    const std::vector<std::string> differences =
        Recording::Differences(recording.End, Recording::CurrentOutcome());
    for (const std::string& difference : differences)
        std::fprintf(stderr, "twinfield: replay differs: %s\n", difference.c_str());
    if (differences.empty())
        std::printf("replay: %lld frames, score %lld, coins %lld, as recorded\n",
                    static_cast<long long>(frames), static_cast<long long>(recording.End.Score),
                    static_cast<long long>(recording.End.Coins));
    return differences.empty();
}
} // namespace

int App::Run()
{
    std::optional<Recording> replay;
    std::string replayDataDir; // made for the replay, removed after it
    if (_commandLine.ReplayFile)
    {
        std::string error;
        replay = Recording::Load(*_commandLine.ReplayFile, error);
        if (!replay || !replay->PrepareReplayRun(_commandLine, replayDataDir, error))
        {
            std::fprintf(stderr, "twinfield: the recording %s: %s\n", _commandLine.ReplayFile->c_str(),
                         error.c_str());
            return 2;
        }
    }
    if (_commandLine.RecordFile)
        Recording::PrepareRecordingRun(_commandLine);
    if (_commandLine.Platform)
        platform::Device::SetPlatform(PlatformFromName(*_commandLine.Platform));
    if (_commandLine.DataDir)
        platform::Device::SetPersistentDataPath(*_commandLine.DataDir);
    if (_commandLine.Seed)
        platform::Random::Shared().Seed(*_commandLine.Seed);
    // Only a window run opens links; a headless one records them in the journal.
    platform::Device::SetOpenURLEnabled(!_commandLine.Headless);

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    std::optional<Script> script;
    if (_commandLine.ScriptFile)
    {
        std::string error;
        script = Script::Load(*_commandLine.ScriptFile, error);
        if (!script)
        {
            std::fprintf(stderr, "twinfield: the script %s: %s\n", _commandLine.ScriptFile->c_str(),
                         error.c_str());
            return 2;
        }
    }

    // The window outlives the engine, whose renderer holds textures of the window's renderer.
    std::optional<platform::Window> window;
    if (_commandLine.Headless)
    {
        platform::Window::UseOffscreenVideo();
        if (_commandLine.ScreenWidth && _commandLine.ScreenHeight)
            platform::Screen::SetSize(*_commandLine.ScreenWidth, *_commandLine.ScreenHeight);
    }
    else
    {
        window.emplace();
        std::string windowError;
        if (!window->Open("Twinfield", _commandLine.ScreenWidth.value_or(DefaultWindowWidth),
                          _commandLine.ScreenHeight.value_or(DefaultWindowHeight), windowError))
        {
            std::fprintf(stderr, "twinfield: %s (try --headless)\n", windowError.c_str());
            return 1;
        }
    }

    platform::Engine engine;
    // A window run plays on the sound card; a headless one, or one without a card, on the silent device.
    if (std::string audioError; window && !engine.System<platform::AudioSystem>().OpenDevice(audioError))
        platform::Log::Warning("Audio: " + audioError + "; the game runs silent");
    // Headless runs create no renderer target, so they draw nothing until a screenshot.
    platform::Renderer& renderer = engine.System<platform::Renderer>();
    renderer.SetSpriteFolder(platform::Renderer::SpriteFolderBesideData(
        _commandLine.AssetDir.value_or(AssetFile::DefaultDataRoot())));
    if (window)
    {
        renderer.SetTarget(window->Target());
        renderer.SetArtCacheFolder(
            platform::Renderer::ArtCacheFolderIn(platform::Device::PersistentDataPath()));
    }
    const std::string dataRoot = _commandLine.AssetDir.value_or(AssetFile::DefaultDataRoot());
    // Automation (headless runs, --skip-logo) starts in the game scene, loaded before the first
    // frame; a bad data asset then stops start-up before any frame is drawn.
    // A replay shows the logo when its recording did, so that every frame falls as it fell.
    const bool skipLogo = replay ? !replay->Logo : _commandLine.SkipLogo || _commandLine.Headless;
    const LaunchOptions launch = LaunchOptionsOf(_commandLine);
    const bool debugOverlay = _commandLine.DebugOverlay || (DevelopmentBuild && !_commandLine.Headless);
    SetUpEngine(engine,
                StartOptions{dataRoot, !skipLogo, [launch] { ApplyLaunchOptions(launch); }, debugOverlay});
    // A recorded or replayed run sees a local time that moves with its frames only.
    std::optional<Recording> record;
    if (_commandLine.RecordFile)
    {
        record = Recording::Begin(_commandLine);
        record->Logo = !skipLogo;
    }
    const Recording* timed = record ? &*record : replay ? &*replay : nullptr;
    int64_t frame = 0;
    if (timed != nullptr)
        platform::Culture::SetNowOverride(platform::Culture::FromTicks(timed->ClockTicksAt(0)));
    if (record)
        engine.System<platform::InputSystem>().SetInjectionObserver(
            [&record, &frame](const platform::InputSystem::InjectedInput& input) {
                record->Inputs.push_back({frame, input, std::nullopt});
            });
    std::string loadError;
    if (!engine.LoadScene(skipLogo ? GameSceneName : BootSceneName, &loadError))
    {
        std::fprintf(stderr, "twinfield: %s\n", loadError.c_str());
        if (!_commandLine.AssetDir)
            std::fprintf(stderr,
                         "twinfield: the assets are looked for in %s/ and %s/ beside the program; "
                         "--asset-dir DIR names their data folder\n",
                         AssetFile::BesideProgram, AssetFile::InPrefix);
        renderer.SetTarget(nullptr);
        return 2;
    }
    DesktopControls controls;
    // Focus changes and resizes come from the window or the script; a recording keeps them in
    // order among the inputs, and a replay applies them headless.
    const auto focusChanged = [&engine, &record, &frame](bool focused)
    {
        if (record)
            record->Inputs.push_back({frame, {}, WindowChange{WindowChange::Kind::Focus, 0, 0, focused}});
        DesktopControls::ApplicationPaused(engine, !focused);
    };
    if (window)
        window->SetPauseListener([&focusChanged](bool paused) { focusChanged(!paused); });
    if (script)
    {
        script->SetJoystickLocator(LocateJoystick);
        script->SetWindowChangeHandler(
            [&focusChanged, &window](const WindowChange& change)
            {
                if (change.Change == WindowChange::Kind::Focus)
                    focusChanged(change.Focused);
                else if (window)
                    window->SetSize(change.Width, change.Height);
                else
                    platform::Screen::SetSize(change.Width, change.Height);
            });
    }
    const WindowChangeHandler replayWindow = [&engine](const WindowChange& change)
    {
        if (change.Change == WindowChange::Kind::Focus)
            DesktopControls::HearApplicationPause(engine, !change.Focused);
        else
            platform::Screen::SetSize(change.Width, change.Height);
    };
    int recordedWidth = platform::Screen::Width();
    int recordedHeight = platform::Screen::Height();

    // Headless runs default to a fixed frame time so they repeat exactly and never wait.
    const bool fixedClock = _commandLine.FixedDeltaTime.has_value() || _commandLine.Headless;
    const float fixedDeltaSeconds = _commandLine.FixedDeltaTime.value_or(1.0f / 60.0f);
    using Clock = std::chrono::steady_clock;
    // As if a frame had just ended: the first one is drawn at once, one frame's time long.
    Clock::time_point last = Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(FrameBudgetSeconds()));

    for (; !_commandLine.Frames || frame < *_commandLine.Frames; ++frame)
    {
        if (timed != nullptr)
            platform::Culture::SetNowOverride(platform::Culture::FromTicks(timed->ClockTicksAt(frame)));
        if (window)
        {
            window->PumpEvents(renderer);
            window->SetVSync(platform::Time::VSyncCount() > 0);
            controls.Advance();
        }
        if (interrupted || engine.QuitRequested() || platform::Device::QuitRequested() ||
            (window && window->CloseRequested()))
            break;
        float deltaSeconds = fixedDeltaSeconds;
        // A window keeps to the target frame rate, also when every frame advances by a fixed time.
        if (window)
        {
            const Clock::time_point due = last + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(FrameBudgetSeconds()));
            std::this_thread::sleep_until(due);
            const Clock::time_point now = Clock::now();
            if (!fixedClock)
                deltaSeconds = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (script)
            script->Advance(platform::Time::RealtimeSinceStartup() + deltaSeconds);
        if (record &&
            (platform::Screen::Width() != recordedWidth || platform::Screen::Height() != recordedHeight))
        {
            recordedWidth = platform::Screen::Width();
            recordedHeight = platform::Screen::Height();
            record->Inputs.push_back(
                {frame, {}, WindowChange{WindowChange::Kind::Resize, recordedWidth, recordedHeight}});
        }
        if (replay)
            replay->InjectFrame(frame, replayWindow);
        engine.Step(deltaSeconds);
        if (window)
            window->PresentIfChanged(renderer);
    }

    int status = engine.ExitStatus();
    if (record)
    {
        engine.System<platform::InputSystem>().SetInjectionObserver(nullptr);
        record->Frames = frame;
        record->End = Recording::CurrentOutcome();
        if (!platform::DurableFile::Write(*_commandLine.RecordFile, record->ToJsonText()))
        {
            std::fprintf(stderr, "twinfield: cannot write the recording to %s\n",
                         _commandLine.RecordFile->c_str());
            status = 1;
        }
    }
    if (replay)
        status = ReportReplay(*replay, frame) ? status : 3;
    if (_commandLine.Screenshot &&
        !WriteScreenshot(renderer, window ? &*window : nullptr, *_commandLine.Screenshot))
    {
        std::fprintf(stderr, "twinfield: cannot write the screenshot to %s\n",
                     _commandLine.Screenshot->c_str());
        status = 1;
    }
    renderer.SetTarget(nullptr);
    if (window)
        window->SetPauseListener({});
    if (_commandLine.DumpState)
    {
        if (!platform::DurableFile::Write(*_commandLine.DumpState, DumpState() + "\n"))
        {
            std::fprintf(stderr, "twinfield: cannot write the state dump to %s\n",
                         _commandLine.DumpState->c_str());
            status = 1;
        }
    }
    platform::Culture::SetNowOverride(std::nullopt);
    if (!replayDataDir.empty())
    {
        std::error_code ignored;
        std::filesystem::remove_all(replayDataDir, ignored);
    }
    return status;
}

std::string App::DumpState()
{
    nlohmann::ordered_json dump;
    dump["frame"] = platform::Time::FrameCount();
    dump["time"] = platform::Time::RealtimeSinceStartup();
    dump["dataDir"] = platform::Device::PersistentDataPath();
    dump["version"] = platform::Device::Version();
    dump["platform"] = platform::Device::PlatformName(platform::Device::Platform());
    const SaveGameController* save = SaveGameController::Instance();
    dump["hacked"] = save != nullptr && save->Hacked();
    dump["save"] = save != nullptr ? nlohmann::ordered_json::parse(save->SaveGameData().ToJsonText())
                                   : nlohmann::ordered_json(nullptr);
    dump["ui"] = UIState();
    dump["game"] = GameState();
    dump["shop"] = ShopStateJson();
    dump["missions"] = MissionStateJson();
    dump["ads"] = AdsDumpJson();
    dump["privacy"] = PrivacyDumpJson();
    dump["analytics"] = AnalyticsDumpJson();
    dump["audio"] = AudioState();
    dump["journal"] = JournalEntries();
    return dump.dump(2);
}

} // namespace game
