// The cost of one frame of a game in full swing, well into a long game: the real game scene
// opened through the main menu's Play button (HUD up, menu gone), 2,000 points collected by a
// player who makes for the nearest point, then frames with the field at its busiest (three
// items, the spike cap, monsters and death rays coming faster than in play) while the player
// keeps collecting. Every frame is timed on its own; the median and the 99th percentile are
// reported as counters in milliseconds, with the sizes of the pools the points went through.

#include "BenchDataDirectory.h"
#include "gameplay/DeathRay.h"
#include "gameplay/Monster.h"
#include "gameplay/PoolController.h"
#include "gameplay/WorldController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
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
constexpr int PointsBeforeTiming = 2000;
constexpr int TapFinger = 1;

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

// Puts PlayerOne on the nearest point of the field, as a quick player would reach it; the
// physics step that follows collects it.
void StepToNearestItem(game::WorldController& world)
{
    const std::vector<platform::GameObject*>& items = world.ItemObjectList;
    if (items.empty() || world.PlayerOne == nullptr)
        return;
    const platform::Vector3 at = world.PlayerOne->Transform().Position();
    const auto nearest =
        std::min_element(items.begin(), items.end(),
                         [&](const platform::GameObject* a, const platform::GameObject* b)
                         {
                             return platform::Vector3::Distance(a->Transform().Position(), at) <
                                    platform::Vector3::Distance(b->Transform().Position(), at);
                         });
    world.PlayerOne->Transform().SetPosition((*nearest)->Transform().Position());
}

void Tap(platform::Engine& engine, const char* name)
{
    const platform::GameObject* object = engine.Find(name);
    if (object == nullptr)
        return;
    const platform::Vector2 at = object->Transform().Position().XY();
    platform::Input::InjectTouch(TapFinger, platform::TouchPhase::Began, at);
    engine.Step(FrameSeconds);
    platform::Input::InjectTouch(TapFinger, platform::TouchPhase::Ended, at);
    engine.Step(FrameSeconds);
}

// The main menu shrinks or slides away when a game opens; any of its Play button still on the
// screen means the menu is drawn over the game.
bool MenuOnScreen(platform::Engine& engine)
{
    for (const platform::Canvas* canvas : platform::Canvas::RootCanvases(engine))
        canvas->Refresh();
    const platform::GameObject* play = engine.Find("Play");
    const platform::RectTransform* rect =
        play != nullptr ? play->GetComponent<platform::RectTransform>() : nullptr;
    if (rect == nullptr || !play->ActiveInHierarchy())
        return false;
    const platform::Rect shown = rect->ScreenRect();
    return shown.width > 0.0f && shown.height > 0.0f && shown.XMax() > 0.0f &&
           shown.x < static_cast<float>(platform::Screen::Width()) && shown.YMax() > 0.0f &&
           shown.y < static_cast<float>(platform::Screen::Height());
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
    for (int i = 0; i < 10; ++i)
        engine.Step(FrameSeconds);

    game::WorldController& world = *game::WorldController::Instance();
    game::UIController& ui = *game::UIController::Instance();
    // Health enough that the game never ends while it is measured.
    world.SetBaseHealthAmount(1.0e9f);
    Tap(engine, "Play");
    for (int i = 0; i < 600 && !world.GamePlaying(); ++i)
        engine.Step(FrameSeconds);
    if (!world.GamePlaying() || ui.ActiveUI() != game::UIController::UIType::Game || MenuOnScreen(engine))
    {
        state.SkipWithError("the Play button did not open a game with the menu gone");
        return;
    }

    // Points come twice as often as in play until the player has collected enough of them.
    world.SetSpawnDelay(0.5f);
    game::SaveGameData& record = game::SaveGameController::Instance()->SaveGameData();
    for (int frame = 0; frame < 1000000 && record.Score < PointsBeforeTiming; ++frame)
    {
        StepToNearestItem(world);
        engine.Step(FrameSeconds);
    }
    world.SetSpawnDelay(1.1f);
    if (record.Score < PointsBeforeTiming)
    {
        state.SkipWithError("the player did not reach the points to time from");
        return;
    }

    std::vector<double> frameMs;
    frameMs.reserve(1 << 16);
    for (auto _ : state)
    {
        state.PauseTiming();
        FillField(world, engine);
        StepToNearestItem(world);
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
    state.counters["score"] = static_cast<double>(record.Score);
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
