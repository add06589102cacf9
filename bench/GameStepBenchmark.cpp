// The cost of one frame of a game in full swing, well into a long game (see BusyGame): 2,000
// points collected before the timing starts, the player collecting on while frames are timed.
// Every frame is timed on its own; the median and the 99th percentile are reported as counters
// in milliseconds, with the sizes of the pools the points went through.

#include "BusyGame.h"
#include "gameplay/PoolController.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int PointsBeforeTiming = 2000;

void BM_GameStep(benchmark::State& state)
{
    bench::BusyGame game;
    std::string error;
    if (!game.Open(PointsBeforeTiming, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::Engine& engine = game.engine;
    game::WorldController& world = *game.world;

    std::vector<double> frameMs;
    frameMs.reserve(1 << 16);
    for (auto _ : state)
    {
        state.PauseTiming();
        game.Busy();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        engine.Step(bench::FrameSeconds);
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
    state.counters["score"] = static_cast<double>(game.Score());
    const game::PoolController& pools = *game::PoolController::Instance();
    state.counters["item_pool"] =
        static_cast<double>(pools.Pool(game::PoolType::Item)->PooledObjectList.size());
    size_t pooled = 0;
    for (const auto& [type, pool] : pools.Pools())
        pooled += pool.PooledObjectList.size();
    state.counters["all_pools"] = static_cast<double>(pooled);
}
BENCHMARK(BM_GameStep)->Iterations(20000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
