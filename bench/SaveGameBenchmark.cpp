// One save end to end against what it cannot avoid: hashing the text and writing it durably.
// Each benchmark times every iteration itself and reports the median and the 99th percentile
// as counters (microseconds), since one slow flush says more than the mean here.

#include "BenchDataDirectory.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/crypto/Sha256.h"
#include "platform/device/Device.h"
#include "platform/storage/DurableFile.h"
#include "progression/SaveGameController.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

class Samples
{
public:
    template <class F> void Time(benchmark::State& state, F&& work)
    {
        const auto start = Clock::now();
        work();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        _seconds.push_back(seconds);
    }

    void Report(benchmark::State& state)
    {
        if (_seconds.empty())
            return;
        std::sort(_seconds.begin(), _seconds.end());
        const auto at = [&](double q)
        {
            return _seconds[std::min(_seconds.size() - 1,
                                     static_cast<size_t>(q * static_cast<double>(_seconds.size())))];
        };
        state.counters["median_us"] = at(0.5) * 1e6;
        state.counters["p99_us"] = at(0.99) * 1e6;
    }

private:
    std::vector<double> _seconds;
};

// The text a save of a played record writes, for the floor benchmarks.
std::string PlayedSaveText()
{
    BenchDataDirectory directory;
    platform::Engine engine;
    auto& save = engine.CreateObject("Save").AddComponent<game::SaveGameController>();
    save.SaveGameData().Coin = 123456;
    save.SaveGameData().GameOverScoreList = {310, 295, 402, 118, 87, 560, 241, 199, 333, 120};
    save.SaveGame();
    return *platform::DurableFile::Read(game::SaveGameController::FilePath());
}

void SaveGame(benchmark::State& state)
{
    BenchDataDirectory directory;
    platform::Engine engine;
    auto& save = engine.CreateObject("Save").AddComponent<game::SaveGameController>();
    game::SaveGameData& record = save.SaveGameData();
    record.GameOverScoreList = {310, 295, 402, 118, 87, 560, 241, 199, 333, 120};
    Samples samples;
    int32_t coin = 100000;
    for (auto _ : state)
    {
        record.Coin = ++coin; // a real change each time, as after a collected coin
        samples.Time(state, [&] { save.SaveGame(); });
    }
    samples.Report(state);
}

void Sha256OfText(benchmark::State& state)
{
    const std::string text = PlayedSaveText();
    Samples samples;
    for (auto _ : state)
        samples.Time(state, [&] { benchmark::DoNotOptimize(platform::Sha256::HexHash(text)); });
    samples.Report(state);
}

void DurableWrite(benchmark::State& state)
{
    const std::string text = PlayedSaveText();
    BenchDataDirectory directory;
    const std::string path = directory.Path() + "/GameData.dat";
    Samples samples;
    for (auto _ : state)
        samples.Time(state, [&] { benchmark::DoNotOptimize(platform::DurableFile::Write(path, text)); });
    samples.Report(state);
}

// The floor of a save: hash the text and write it durably, nothing else.
void Floor(benchmark::State& state)
{
    const std::string text = PlayedSaveText();
    BenchDataDirectory directory;
    const std::string path = directory.Path() + "/GameData.dat";
    Samples samples;
    for (auto _ : state)
    {
        samples.Time(state,
                     [&]
                     {
                         benchmark::DoNotOptimize(platform::Sha256::HexHash(text));
                         benchmark::DoNotOptimize(platform::DurableFile::Write(path, text));
                     });
    }
    samples.Report(state);
}

} // namespace

BENCHMARK(SaveGame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Floor)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sha256OfText)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DurableWrite)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
