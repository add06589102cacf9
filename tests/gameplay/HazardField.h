#pragma once

#include "diagnostics/Debug.h"
#include "gameplay/HazardPrefabs.h"
#include "gameplay/PoolController.h"
#include "gameplay/Prefabs.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "progression/AssetController.h"
#include "ui/UIController.h"

#include <cmath>
#include <initializer_list>

namespace test
{

// A play field for the hazards and collectables: the screen stack, the sprite catalogue and the
// pools of the hazard and item prefabs, one copy each (they grow on demand). Frames are driven at a fixed
// 0.02 s.
class HazardField
{
public:
    using UIType = game::UIController::UIType;
    using PoolType = game::PoolType;

    static constexpr float Frame = 0.02f;

    HazardField()
    {
        platform::Log::SetConsoleEnabled(false);
        game::Debug::ResetLookup();
        platform::Time::SetTimeScale(1.0f);
        game::RegisterHazardPrefabs();
        game::RegisterItemPrefabs();

        ui = &engine.CreateObject("UI Controller").AddComponent<game::UIController>();

        game::AssetCatalogue catalogue;
        game::SpriteAsset& sprites = catalogue.SpriteAsset;
        sprites.OnSpikeSprite = "spike_on.svg";
        sprites.OffSpikeSprite = "spike_off.svg";
        sprites.BlueCollectibleSprite = "blue.svg";
        sprites.YellowCollectibleSprite = "yellow.svg";
        sprites.GreenCollectibleSprite = "green.svg";
        engine.CreateObject("Assets").AddComponent<game::AssetController>(std::move(catalogue));

        game::PoolController::PoolDictionary dictionary;
        const std::initializer_list<std::pair<PoolType, const char*>> prefabs = {
            {PoolType::Spike, "SpikeTrap"},
            {PoolType::Monster, "Monster"},
            {PoolType::Monster2, "MonsterEasy"},
            {PoolType::DeathRay, "DeathRay"},
            {PoolType::Enemy, "Enemy"},
            {PoolType::Item, "Item"},
            {PoolType::FloatingTextScore, "FloatingTextScore"},
            {PoolType::FloatingTextCoin, "FloatingTextCoin"},
            {PoolType::FloatingTextHealth, "FloatingTextHealth"},
        };
        for (const auto& [type, name] : prefabs)
        {
            game::PoolData pool;
            pool.ObjectTemplate = game::Prefabs::Find(name);
            pool.Amount = 1; // one free copy: a returned object is the next one handed out
            pool.CanGrow = true;
            dictionary.emplace_back(type, std::move(pool));
        }
        pools = &engine.CreateObject("Pools").AddComponent<game::PoolController>(std::move(dictionary));
    }

    ~HazardField() { platform::Log::SetConsoleEnabled(true); }

    void Show(UIType type) { ui->PushUI(type); }

    // Takes an object from the pool, puts it on the field and activates it, as the spawners do.
    platform::GameObject& Take(PoolType type)
    {
        platform::GameObject* object = pools->GetPooledObject(type);
        object->Transform().SetParent(&field.Transform());
        object->SetActive(true);
        return *object;
    }

    bool InPool(PoolType type, const platform::GameObject& object) const
    {
        const game::PoolData* pool = pools->Pool(type);
        return pool != nullptr && object.Transform().Parent() == pool->ContainerTransform &&
               !object.ActiveSelf();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.Step(Frame);
    }
    // Whole frames for that many seconds.
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / Frame))); }

    platform::Engine engine;
    platform::GameObject& field = engine.CreateObject("Field");
    game::UIController* ui = nullptr;
    game::PoolController* pools = nullptr;
};

} // namespace test
