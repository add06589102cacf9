// Resident memory of a run in a window drawn by SDL's software renderer: the main menu, two
// games of a few hundred points each (the first lost to game over, the second started from its
// Play again button), then the window resized to 1080x1920 and drawn on. The window is SDL's
// offscreen one, so no display is needed; what is drawn and kept is what a desktop window
// costs with the software renderer. Reported in MiB: resident after each phase and the peak.

#include "BusyGame.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fstream>
#include <optional>

namespace
{
constexpr int PointsPerGame = 60;

// A field of /proc/self/status in MiB ("VmRSS", "VmHWM"); 0 when it cannot be read.
double StatusMiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return 0.0;
}

void Frames(bench::BusyGame& game, int frames)
{
    for (int i = 0; i < frames; ++i)
        game.Frame();
}

// Plays until the field is lost and the game's end screen is up.
void Lose(bench::BusyGame& game)
{
    game.world->TakeDamage(1.0e10f);
    for (int i = 0; i < 600 && game.world->GamePlaying(); ++i)
        game.Frame();
    Frames(game, 120);
}

void BM_MemoryRun(benchmark::State& state)
{
    platform::Window::UseOffscreenVideo();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    for (auto _ : state)
    {
        // The window outlives the engine, whose renderer holds textures of the window's renderer.
        std::optional<platform::Window> window;
        window.emplace();
        std::string error;
        if (!window->Open("Twinfield", 540, 960, error))
        {
            state.SkipWithError(error.c_str());
            return;
        }
        {
            bench::BusyGame game;
            platform::Renderer& renderer = game.engine.System<platform::Renderer>();
            renderer.SetSpriteFolder(
                platform::Renderer::SpriteFolderBesideData(game::AssetFile::DefaultDataRoot()));
            renderer.SetTarget(window->Target());
            game.BeforeFrame = [&] { window->PumpEvents(); };
            game.AfterFrame = [&] { window->Present(); };
            if (!game.Load(error))
            {
                state.SkipWithError(error.c_str());
                return;
            }
            Frames(game, 300);
            state.counters["menu_mib"] = StatusMiB("VmRSS");

            if (!game.Play(PointsPerGame, error))
            {
                state.SkipWithError(error.c_str());
                return;
            }
            Lose(game);
            if (!game.Play(PointsPerGame, error, "PlayAgain"))
            {
                state.SkipWithError(error.c_str());
                return;
            }
            Lose(game);
            state.counters["games_mib"] = StatusMiB("VmRSS");
            state.counters["games_peak_mib"] = StatusMiB("VmHWM");

            window->SetSize(1080, 1920);
            Frames(game, 300);
            state.counters["resized_mib"] = StatusMiB("VmRSS");
            state.counters["textures"] = static_cast<double>(renderer.CachedSpriteTextures());
            renderer.SetTarget(nullptr);
        }
        window.reset();
    }
    state.counters["peak_mib"] = StatusMiB("VmHWM");
    state.counters["rss_mib"] = StatusMiB("VmRSS");
}
BENCHMARK(BM_MemoryRun)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace

BENCHMARK_MAIN();
