// A burst of coin pickups: ten coins, each followed by SaveGame(), as when the character sweeps a
// row of them. Made inside one frame the ten cost one durable write at its end; made outside a
// frame, where nothing waits, they cost one write each, which is what every save cost when it
// wrote at once. Both time the whole frame (or the ten calls).

#include "BenchDataDirectory.h"
#include "platform/core/Engine.h"
#include "progression/SaveGameController.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace
{
constexpr int CoinsInABurst = 10;

// Runs its work in Update when given some, as game code changing the record does.
class Pickups final : public platform::Component
{
public:
    std::function<void()> Work;

protected:
    void Update() override
    {
        if (Work)
            Work();
    }
};

void PickUp(game::SaveGameController& save)
{
    for (int i = 0; i < CoinsInABurst; ++i)
    {
        ++save.SaveGameData().Coin;
        save.SaveGame();
    }
}

void BM_CoinBurstInOneFrame(benchmark::State& state)
{
    BenchDataDirectory directory;
    platform::Engine engine;
    auto& save = engine.CreateObject("Save").AddComponent<game::SaveGameController>();
    Pickups& pickups = engine.CreateObject("Pickups").AddComponent<Pickups>();
    engine.Step(1.0f / 60.0f);
    pickups.Work = [&] { PickUp(save); };
    for (auto _ : state)
        engine.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * CoinsInABurst);
}
BENCHMARK(BM_CoinBurstInOneFrame)->Unit(benchmark::kMicrosecond);

void BM_CoinBurstWritingEachSave(benchmark::State& state)
{
    BenchDataDirectory directory;
    platform::Engine engine;
    auto& save = engine.CreateObject("Save").AddComponent<game::SaveGameController>();
    for (auto _ : state)
        PickUp(save);
    state.SetItemsProcessed(state.iterations() * CoinsInABurst);
}
BENCHMARK(BM_CoinBurstWritingEachSave)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
