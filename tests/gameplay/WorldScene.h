#pragma once

#include "gameplay/GameController.h"
#include "gameplay/HazardPrefabs.h"
#include "gameplay/PoolController.h"
#include "gameplay/Prefabs.h"
#include "gameplay/Row.h"
#include "gameplay/RowCluster.h"
#include "gameplay/RowPrefabs.h"
#include "gameplay/WorldController.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIScene.h"

#include <map>
#include <string>
#include <vector>

namespace test
{

// Notes the game time of every appearance of a pooled object, per pool kind.
class SpawnRecorder final : public platform::Component
{
public:
    explicit SpawnRecorder(std::vector<double>* spawnTimes) : _spawnTimes(spawnTimes) {}

protected:
    void OnEnable() override { _spawnTimes->push_back(platform::Time::GameTime()); }

private:
    std::vector<double>* _spawnTimes;
};

// A game scene cut down to what the world controller needs: the UI with every screen, the save
// record, the game controller, the pools (rows, clusters, hazards, items and floating texts from
// their registered prefabs; all but the rows and clusters also record when they are shown),
// markers, characters and health widgets.
class WorldScene
{
public:
    using UIType = game::UIController::UIType;

    WorldScene()
    {
        platform::Random::Shared().Seed(20240611);
        engine.CreateObject("SaveGameController").AddComponent<game::SaveGameController>();
        engine.CreateObject("GameController").AddComponent<game::GameController>();

        game::RegisterRowPrefabs();
        game::RegisterHazardPrefabs();
        game::RegisterItemPrefabs();
        game::PoolController::PoolDictionary pools;
        pools.emplace_back(game::PoolType::RowCluster,
                           Pool(2, game::Prefabs::Find(game::RowClusterPrefabName)));
        pools.emplace_back(game::PoolType::Row, Pool(18, game::Prefabs::Find(game::RowPrefabName)));
        const std::pair<game::PoolType, const char*> recorded[] = {
            {game::PoolType::Item, "Item"},
            {game::PoolType::DeathRay, "DeathRay"},
            {game::PoolType::Monster, "Monster"},
            {game::PoolType::Monster2, "MonsterEasy"},
            {game::PoolType::Spike, "SpikeTrap"},
            {game::PoolType::Enemy, "Enemy"},
            {game::PoolType::FloatingTextScore, "FloatingTextScore"},
            {game::PoolType::FloatingTextCoin, "FloatingTextCoin"},
        };
        for (const auto& [type, prefabName] : recorded)
            pools.emplace_back(type, Pool(30, Recording(type, prefabName)));
        poolController =
            &engine.CreateObject("PoolController").AddComponent<game::PoolController>(std::move(pools));

        game::WorldController::SceneReferences refs;
        refs.PlayerOne = &engine.CreateObject("PlayerOne");
        refs.PlayerTwo = &engine.CreateObject("PlayerTwo");
        refs.RowClusterContainerTransform = &engine.CreateObject("Rows").Transform();
        refs.MonsterContainerTransform = &engine.CreateObject("Monsters").Transform();
        refs.DeathRayContainerTransform = &engine.CreateObject("DeathRays").Transform();
        refs.SpikeContainerTransform = &engine.CreateObject("Spikes").Transform();
        refs.FloatingTextContainerTransform = &engine.CreateObject("FloatingTexts").Transform();
        for (const float x : {-1.6f, 1.6f})
            refs.DeathRaySpawnPositionList.push_back(&Marker("DeathRayMarker", {x, 1.0f, 0.0f}));
        for (const float y : {-2.0f, 0.0f, 2.0f})
            refs.SpikeSpawnPositionsObjectList.push_back(&Marker("SpikeMarker", {0.5f, y, 0.0f}));
        refs.MovesUpObject = &Marker("MovesUp", {0.0f, 3.0f, 0.0f});
        refs.TouchControls = &engine.CreateObject("TouchControls", &ui.canvas->Transform());
        platform::GameObject& bar = engine.CreateObject("HealthBar", &ui.canvas->Transform());
        refs.HealthBarImage = &bar.AddComponent<platform::Image>();
        platform::GameObject& text = engine.CreateObject("HealthText", &ui.canvas->Transform());
        refs.HealthText = &text.AddComponent<platform::Text>();
        refs.ExploreStartGameText = &Marker("StartBanner", game::WorldController::ParkingPosition);
        refs.SetCharacterSpeed = [this](float unitsPerSecond) { characterSpeeds.push_back(unitsPerSecond); };
        refs.RestartCharacters = [this] { ++characterRestarts; };
        touchControls = refs.TouchControls;
        spikeContainer = refs.SpikeContainerTransform;
        rowClusterContainer = refs.RowClusterContainerTransform;
        playerOne = refs.PlayerOne;
        playerTwo = refs.PlayerTwo;
        healthBar = refs.HealthBarImage;
        healthText = refs.HealthText;

        platform::GameObject& worldObject = engine.CreateObject("WorldController");
        worldObject.SetActive(false);
        world = &worldObject.AddComponent<game::WorldController>();
        refs.SetPauseEnabled = [this](bool enabled) { pauseSwitches.push_back(enabled); };
        world->SetSceneReferences(refs);
        worldObject.SetActive(true);
        engine.Step(FrameSeconds);
        // Making the pools showed every copy once; only spawns count from here on.
        for (auto& [type, times] : spawnTimes)
            times.clear();
    }

    ~WorldScene() { platform::Time::SetTimeScale(1.0f); }

    static constexpr float FrameSeconds = 0.02f;

    // Every switch of pausing the world asked for, in order (true: allowed again).
    std::vector<bool> pauseSwitches;

    game::SaveGameData& Save() { return game::SaveGameController::Instance()->SaveGameData(); }

    // A new game: the game screen starts one as it comes up; once it is up, the world starts the
    // next one directly.
    void ShowGameAndStart()
    {
        if (ui.controller->ActiveUI() == game::UIController::UIType::Game)
            world->StartGame();
        else
            ui.controller->DisplayUIGame();
    }

    // Starts a game and runs through the opening banner until play begins.
    void StartPlaying()
    {
        ShowGameAndStart();
        for (int i = 0; i < 1000 && !world->GamePlaying(); ++i)
            engine.Step(FrameSeconds);
        playStartSeconds = platform::Time::GameTime();
    }

    void Run(float seconds)
    {
        const int frames = static_cast<int>(seconds / FrameSeconds + 0.5f);
        for (int i = 0; i < frames; ++i)
            engine.Step(FrameSeconds);
    }

    const platform::Transform* Container(game::PoolType type) const
    {
        return poolController->Pool(type)->ContainerTransform;
    }

    test::UIScene ui;
    platform::Engine& engine = ui.engine;
    game::PoolController* poolController = nullptr;
    game::WorldController* world = nullptr;
    // What the world asked of the characters: every speed handed to them, and the restarts.
    std::vector<float> characterSpeeds;
    int characterRestarts = 0;
    platform::GameObject* touchControls = nullptr;
    platform::Transform* spikeContainer = nullptr;
    platform::Transform* rowClusterContainer = nullptr;
    platform::GameObject* playerOne = nullptr;
    platform::GameObject* playerTwo = nullptr;
    platform::Image* healthBar = nullptr;
    platform::Text* healthText = nullptr;
    std::map<game::PoolType, std::vector<double>> spawnTimes;
    double playStartSeconds = 0.0;

private:
    static game::PoolData Pool(int amount, game::Prefabs::Prefab prefab)
    {
        game::PoolData pool;
        pool.ObjectTemplate = std::move(prefab);
        pool.Amount = amount;
        pool.CanGrow = true;
        return pool;
    }

    // The registered prefab, with a recorder of its appearances added.
    game::Prefabs::Prefab Recording(game::PoolType type, const char* prefabName)
    {
        std::vector<double>* times = &spawnTimes[type];
        game::Prefabs::Prefab prefab = game::Prefabs::Find(prefabName);
        return [times, prefab](platform::Transform* parent) -> platform::GameObject&
        {
            platform::GameObject& object = prefab(parent);
            object.AddComponent<SpawnRecorder>(times);
            return object;
        };
    }

    platform::GameObject& Marker(const char* name, platform::Vector3 position)
    {
        platform::GameObject& marker = engine.CreateObject(name);
        marker.Transform().SetPosition(position);
        return marker;
    }
};

} // namespace test
