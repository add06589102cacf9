// One frame of 10,000 float tweens: the tween core against a plain loop that computes the same
// eased values into the same floats, and against the tweeny library stepping its own tweens.

#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#if __has_include(<tweeny/tweeny.h>)
#include <tweeny/tweeny.h>
#define TWINFIELD_HAVE_TWEENY 1
#endif

#include <vector>

namespace
{
constexpr int TweenCount = 10000;
constexpr float FrameSeconds = 1.0f / 60.0f;
// Long enough that no tween ends while the benchmark runs, so every iteration does the same work.
constexpr float DurationSeconds = 1.0e6f;

void BM_TweenCore10k(benchmark::State& state)
{
    platform::TweenManager tweens;
    std::vector<float> values(TweenCount, 0.0f);
    for (int i = 0; i < TweenCount; ++i)
        tweens
            .To(platform::Unowned, &values[static_cast<size_t>(i)], 1.0f + static_cast<float>(i),
                DurationSeconds)
            .SetEase(platform::Ease::OutQuad);
    tweens.Update(FrameSeconds, FrameSeconds); // every tween reads its start value
    for (auto _ : state)
    {
        tweens.Update(FrameSeconds, FrameSeconds);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_TweenCore10k);

void BM_PlainLoop10k(benchmark::State& state)
{
    std::vector<float> values(TweenCount, 0.0f);
    std::vector<float> elapsed(TweenCount, 0.0f);
    std::vector<float> duration(TweenCount, DurationSeconds);
    std::vector<float> from(TweenCount, 0.0f);
    std::vector<float> to(TweenCount);
    for (int i = 0; i < TweenCount; ++i)
        to[static_cast<size_t>(i)] = 1.0f + static_cast<float>(i);
    platform::Ease ease = platform::Ease::OutQuad;
    benchmark::DoNotOptimize(ease);
    for (auto _ : state)
    {
        for (size_t i = 0; i < values.size(); ++i)
        {
            elapsed[i] += FrameSeconds;
            const float t = elapsed[i] / duration[i];
            values[i] = from[i] + (to[i] - from[i]) * platform::Evaluate(ease, t);
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_PlainLoop10k);

#ifdef TWINFIELD_HAVE_TWEENY
void BM_Tweeny10k(benchmark::State& state)
{
    // tweeny counts time in whole units; milliseconds here, stepped by one frame each.
    constexpr int frameMilliseconds = 16;
    constexpr unsigned durationMilliseconds = 1000000000u;
    std::vector<float> values(TweenCount, 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(TweenCount);
    for (int i = 0; i < TweenCount; ++i)
        tweens.push_back(tweeny::from(0.0f)
                             .to(1.0f + static_cast<float>(i))
                             .during(durationMilliseconds)
                             .via(tweeny::easing::quadraticOut));
    for (auto _ : state)
    {
        for (size_t i = 0; i < tweens.size(); ++i)
            values[i] = tweens[i].step(frameMilliseconds);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_Tweeny10k);
#endif

} // namespace

BENCHMARK_MAIN();
