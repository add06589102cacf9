// Start-up as a player meets it, against a bare SDL2 program (bare/BareSdlFrame.cpp) that opens
// a window, draws one frame and quits, both in SDL's offscreen video driver with SDL's software
// renderer:
// - BM_StartToBootFrame: the game run as a process up to its first frame, the boot scene's
//   logo drawn and presented (--frames 1), with a fresh data directory (cold: no art cached on
//   disk) or the one of the run before (warm).
// - BM_BootEndToInteractive: in one process, the frames from the one in which the logo's time is
//   up to the first one in which the main menu's Play button takes a tap, each drawn and
//   presented, the frames run back to back; argument 0 in a fresh data directory (no art cache:
//   the first run at a window size), 1 in the one of the run before. The boot's load makes the
//   main menu's textures from the list the build ships (share/twinfield/first-screen-art.json),
//   as an installed game does.
// Each reports its milliseconds, the bare program's (run in the same iteration) and the ratio.

#include "BenchDataDirectory.h"
#include "boot/LoadSceneController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "progression/AssetFile.h"
#include "scenes/BootScene.h"
#include "scenes/FirstScreenArt.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;
constexpr float FrameSeconds = 1.0f / 60.0f;

double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the program to its end; its milliseconds, or a negative value when it failed.
double RunProcess(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1.0;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return Milliseconds(start);
}

void UseOffscreenVideo()
{
    platform::Window::UseOffscreenVideo();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    // SDL's own software renderer: an accelerated one in the offscreen driver is a software
    // OpenGL, whose start-up would be most of what is measured, in both programs alike.
    setenv("SDL_RENDER_DRIVER", "software", 1);
}

// Times one run of the game per iteration against one run of the bare program. Argument 0: each
// run in a fresh data directory (cold); 1: all in one, after a run that fills it (warm). A run
// returns its milliseconds, negative when it failed.
void AgainstBare(benchmark::State& state, const std::function<double(const std::string& dataDir)>& run)
{
    UseOffscreenVideo();
    const bool warm = state.range(0) != 0;
    BenchDataDirectory data;
    double gameMs = 0.0;
    double bareMs = 0.0;
    int runs = 0;
    for (auto _ : state)
    {
        const std::string dir = data.Path() + (warm ? "/warm" : "/cold" + std::to_string(runs));
        std::filesystem::create_directories(dir);
        if (warm && runs == 0)
            run(dir);
        const double game = run(dir);
        const double bare = RunProcess({BARE_SDL_FRAME});
        if (game < 0.0 || bare < 0.0)
        {
            state.SkipWithError("the game or the bare program did not run to its end");
            return;
        }
        state.SetIterationTime(game / 1000.0);
        gameMs += game;
        bareMs += bare;
        ++runs;
    }
    state.counters["game_ms"] = gameMs / runs;
    state.counters["bare_ms"] = bareMs / runs;
    state.counters["ratio"] = gameMs / bareMs;
}

void BM_StartToBootFrame(benchmark::State& state)
{
    AgainstBare(state,
                [](const std::string& dir) {
                    return RunProcess({TWINFIELD_BINARY, "--frames", "1", "--data-dir", dir});
                });
}
BENCHMARK(BM_StartToBootFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One run from the boot's end to the first interactive frame, in milliseconds; negative when the
// game never became interactive.
double BootEndToInteractive(const std::string& dataDir)
{
    platform::Device::SetPersistentDataPath(dataDir);
    std::optional<platform::Window> window;
    window.emplace();
    std::string error;
    if (!window->Open("Twinfield", 540, 960, error))
        return -1.0;
    double ms = -1.0;
    {
        platform::Engine engine;
        platform::Renderer& renderer = engine.System<platform::Renderer>();
        renderer.SetSpriteFolder(
            platform::Renderer::SpriteFolderBesideData(game::AssetFile::DefaultDataRoot()));
        renderer.SetTarget(window->Target());
        renderer.SetArtCacheFolder(platform::Renderer::ArtCacheFolderIn(dataDir));
        game::SetUpEngine(engine, game::StartOptions{game::AssetFile::DefaultDataRoot(), true, {}, false});
        engine.LoadScene(game::BootSceneName);
        const auto frame = [&]
        {
            window->PumpEvents(renderer);
            engine.Step(FrameSeconds);
            window->PresentIfChanged(renderer);
        };
        // The logo's time, less the frame in which it runs out.
        const double markSeconds = game::LoadSceneController::MinimumDisplaySeconds;
        while (platform::Time::UnscaledTime() + 1.5 * FrameSeconds < markSeconds + FrameSeconds)
            frame();
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < 600 && !game::MainMenuTakesTaps(engine); ++i)
            frame();
        if (game::MainMenuTakesTaps(engine))
            ms = Milliseconds(start);
        renderer.SetTarget(nullptr);
    }
    window.reset();
    return ms;
}

void BM_BootEndToInteractive(benchmark::State& state)
{
    AgainstBare(state, BootEndToInteractive);
}
BENCHMARK(BM_BootEndToInteractive)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
