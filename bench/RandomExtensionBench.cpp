// The weighted selectors the game draws from every spawn: the roulette wheel over the monster and
// item weights, and the tournament selection for comparison.
#include "platform/core/Random.h"
#include "util/RandomExtension.h"

#include <benchmark/benchmark.h>
#include <vector>

static std::vector<float> Weights(int count)
{
    std::vector<float> weights;
    for (int i = 0; i < count; ++i)
        weights.push_back(static_cast<float>(1 + i % 5));
    return weights;
}

static void FitnessProportionateSelection(benchmark::State& state)
{
    const std::vector<float> weights = Weights(static_cast<int>(state.range(0)));
    platform::Random random(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(game::RandomExtension::FitnessProportionateSelection(weights, random));
}
BENCHMARK(FitnessProportionateSelection)->Arg(4)->Arg(8)->Arg(64);

static void RoundRobinTournamentSelection(benchmark::State& state)
{
    const std::vector<float> weights = Weights(static_cast<int>(state.range(0)));
    platform::Random random(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(game::RandomExtension::RoundRobinTournamentSelection(weights, 0.5f, random));
}
BENCHMARK(RoundRobinTournamentSelection)->Arg(4)->Arg(8)->Arg(64);

BENCHMARK_MAIN();
