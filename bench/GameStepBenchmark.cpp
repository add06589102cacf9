// The cost of one frame of a game in full swing: update, physics and tweens of the real game
// scene with the field at its busiest (three items, the spike cap of level five, monsters and
// death rays coming faster than in play). Every frame is timed on its own; the median and the
// 99th percentile are reported as counters in milliseconds.

#include "BenchDataDirectory.h"
#include "gameplay/DeathRay.h"
#include "gameplay/Monster.h"
#include "gameplay/WorldController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "progression/AssetFile.h"
#include "progression/SaveGameController.h"
#include "scenes/GameContent.h"
#include "scenes/GameScene.h"
#include "ui/UIController.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr int BusyMonsters = 5;
constexpr int BusyDeathRays = 4;

// Tops the field up to its busiest; called between timed frames.
void FillField(game::WorldController& world, platform::Engine& engine)
{
    while (world.ItemObjectList.size() < 3)
        world.SpawnRandomItem();
    while (static_cast<int>(world.SpikesSpawnedObjectList().size()) < world.MaxSpikesAllowed())
        world.SpawnSpikeTrap();
    for (int n = static_cast<int>(engine.FindObjectsOfType<game::Monster>().size()); n < BusyMonsters; ++n)
        world.SpawnMonster();
    for (int n = static_cast<int>(engine.FindObjectsOfType<game::DeathRay>().size()); n < BusyDeathRays; ++n)
        world.SpawnDeathRay();
}

void BM_GameStep(benchmark::State& state)
{
    BenchDataDirectory dataDirectory;
    platform::Random::Shared().Seed(20240611);
    game::GameContent content;
    std::string error;
    if (!game::LoadGameContent(game::AssetFile::DefaultDataRoot(), content, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::Engine engine;
    game::SetUpEngine(engine, std::move(content));
    engine.LoadScene(game::GameSceneName);
    engine.Step(FrameSeconds);
    engine.Step(FrameSeconds);

    game::WorldController& world = *game::WorldController::Instance();
    // Health enough that the game never ends while it is measured.
    world.SetBaseHealthAmount(1.0e9f);
    world.SetStartGameAnimationDelay(0.0f);
    game::UIController::Instance()->DisplayUIGame();
    world.StartGame();
    // Score 20: level five, monsters of every kind and a cap of five spike traps.
    game::SaveGameController::Instance()->SaveGameData().Score = 20;
    for (int i = 0; i < 120; ++i)
        engine.Step(FrameSeconds);

    std::vector<double> frameMs;
    frameMs.reserve(1 << 16);
    for (auto _ : state)
    {
        state.PauseTiming();
        FillField(world, engine);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        engine.Step(FrameSeconds);
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (!world.GamePlaying())
        state.SkipWithError("the game ended while it was measured");

    std::sort(frameMs.begin(), frameMs.end());
    if (!frameMs.empty())
    {
        state.counters["median_ms"] = frameMs[frameMs.size() / 2];
        state.counters["p99_ms"] = frameMs[frameMs.size() * 99 / 100];
    }
    state.counters["monsters"] = static_cast<double>(engine.FindObjectsOfType<game::Monster>().size());
    state.counters["rays"] = static_cast<double>(engine.FindObjectsOfType<game::DeathRay>().size());
    state.counters["spikes"] = static_cast<double>(world.SpikesSpawnedObjectList().size());
    state.counters["items"] = static_cast<double>(world.ItemObjectList.size());
}
BENCHMARK(BM_GameStep)->Iterations(20000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
