// The cost of drawing one frame of the busiest play field with the HUD, by SDL's software
// renderer at 540x960, against a plain SDL loop that draws the same textures at the same places
// at their own sizes: the frame's clear, then every copy, triangle fan and fill it made, but no
// full-screen fill over the clear and every copy at its texture's size. Both report
// the median frame in milliseconds; the renderer also reports the scaled copies and full-screen
// fills of its frame.

#include "BusyGame.h"
#include "platform/render/DrawLog.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int WidthPixels = 540;
constexpr int HeightPixels = 960;
constexpr int PointsBeforeTiming = 200;

// The game, the surface it draws into, and the log of its last frame.
struct DrawnGame
{
    bool Open(std::string& error)
    {
        platform::Screen::SetSize(WidthPixels, HeightPixels);
        if (!game.Open(PointsBeforeTiming, error))
            return false;
        if (!surface.Valid())
        {
            error = "no software renderer";
            return false;
        }
        renderer = &game.DrawInto(surface.Target());
        // A second of play, so every texture of the field is made and the field is busy.
        for (int i = 0; i < 60; ++i)
            Next();
        return true;
    }

    // One frame of play, drawn and logged; the timed draws that follow it are not logged.
    void Next()
    {
        game.Busy();
        renderer->SetDrawLog(&log);
        game.engine.Step(bench::FrameSeconds);
        renderer->SetDrawLog(nullptr);
    }

    ~DrawnGame()
    {
        if (renderer != nullptr)
        {
            renderer->SetDrawLog(nullptr);
            renderer->SetTarget(nullptr);
        }
        platform::Screen::SetSize(1080, 1920);
    }

    bench::BusyGame game;
    platform::RenderSurface surface{WidthPixels, HeightPixels};
    platform::Renderer* renderer = nullptr;
    platform::DrawLog log;
};

double Median(std::vector<double>& ms)
{
    if (ms.empty())
        return 0.0;
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void BM_RenderedFrame(benchmark::State& state)
{
    DrawnGame drawn;
    std::string error;
    if (!drawn.Open(error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> frameMs;
    int scaled = 0;
    int fills = 0;
    size_t calls = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        drawn.Next();
        scaled = std::max(scaled, drawn.log.ScaledCopies());
        fills = std::max(fills, drawn.log.FullFills(WidthPixels, HeightPixels));
        calls = std::max(calls, drawn.log.Calls().size());
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        drawn.renderer->Draw();
        SDL_RenderFlush(drawn.surface.Target());
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = Median(frameMs);
    state.counters["calls"] = static_cast<double>(calls);
    state.counters["scaled_copies"] = scaled;
    state.counters["full_fills"] = fills;
}
BENCHMARK(BM_RenderedFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

// The frames the renderer drew, replayed as a plain loop would draw them.
void BM_PlainLoop(benchmark::State& state)
{
    DrawnGame drawn;
    std::string error;
    if (!drawn.Open(error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    SDL_Renderer* target = drawn.surface.Target();
    std::vector<double> frameMs;
    std::vector<platform::DrawLog::Call> plain;
    for (auto _ : state)
    {
        state.PauseTiming();
        drawn.Next();
        plain.clear();
        for (platform::DrawLog::Call call : drawn.log.Calls())
        {
            const bool full = call.Dest.x <= 0.0f && call.Dest.y <= 0.0f && call.Dest.w >= WidthPixels &&
                              call.Dest.h >= HeightPixels;
            if (call.What == platform::DrawLog::Kind::Fill && full)
                continue;
            if (call.What == platform::DrawLog::Kind::Copy)
            {
                int w = call.Source.w;
                int h = call.Source.h;
                if (w <= 0 || h <= 0)
                    SDL_QueryTexture(call.Texture, nullptr, nullptr, &w, &h);
                call.Dest.x = std::floor(call.Dest.x + 0.5f * (call.Dest.w - static_cast<float>(w)));
                call.Dest.y = std::floor(call.Dest.y + 0.5f * (call.Dest.h - static_cast<float>(h)));
                call.Dest.w = static_cast<float>(w);
                call.Dest.h = static_cast<float>(h);
            }
            plain.push_back(std::move(call));
        }
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        for (const platform::DrawLog::Call& call : plain)
            platform::DrawLog::Replay(target, call);
        SDL_RenderFlush(target);
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = Median(frameMs);
    state.counters["calls"] = static_cast<double>(plain.size());
}
BENCHMARK(BM_PlainLoop)->Iterations(600)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
