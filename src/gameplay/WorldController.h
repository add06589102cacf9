#pragma once

#include "gameplay/FloatingText.h"
#include "gameplay/Monster.h"
#include "gameplay/Parking.h"
#include "gameplay/PoolType.h"
#include "gameplay/PooledHandle.h"
#include "platform/core/Math.h"
#include "platform/core/Singleton.h"
#include "platform/tween/Tween.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform
{
class CircleCollider2D;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace platform

namespace game
{

// Runs one game on the field: derives the level from the score, counts down the spawn timers
// and spawns hazards, items and the row cluster from the pools, swaps the characters on the
// switch button, keeps the player's health and ends the game at zero. It also clears the field
// between games. One per game, kept across scene loads, reached through Instance().
class WorldController final : public platform::Singleton<WorldController>
{
public:
    enum class RowClusterType
    {
        AllPoints = 0,
        OneEnemy = 1,
        TwoEnemy = 2,
    };

    // The objects of the scene the controller works with, set before it wakes.
    struct SceneReferences
    {
        platform::GameObject* PlayerOne = nullptr;
        platform::GameObject* PlayerTwo = nullptr;
        platform::Transform* RowClusterContainerTransform = nullptr;
        platform::Transform* MonsterContainerTransform = nullptr;
        platform::Transform* DeathRayContainerTransform = nullptr;
        platform::Transform* SpikeContainerTransform = nullptr;
        platform::Transform* FloatingTextContainerTransform = nullptr;
        // Objects carrying Row. Left empty, items go on the rows of the newest live cluster.
        std::vector<platform::GameObject*> RowObjectList;
        std::vector<platform::GameObject*> DeathRaySpawnPositionList;
        std::vector<platform::GameObject*> SpikeSpawnPositionsObjectList;
        platform::GameObject* MovesUpObject = nullptr;
        platform::GameObject* TouchControls = nullptr;
        platform::RectTransform* ActualSwitchButton = nullptr;
        platform::Text* AlertText = nullptr;
        platform::Image* HealthBarImage = nullptr;
        platform::Text* HealthText = nullptr;
        platform::GameObject* ExploreStartGameText = nullptr;
        platform::Transform* TopBoundary = nullptr;
        platform::CircleCollider2D* SwitchButton = nullptr;
        std::vector<std::string> TreeBlockingStringList;
        // The characters as the scene connects them: the speed the equipped item gives, in units
        // per second, as each game starts; and back to their start each time the field is cleared.
        std::function<void(float unitsPerSecond)> SetCharacterSpeed;
        std::function<void()> RestartCharacters;
        // Pausing switched off (false) for the opening banner and the closing delay, and on again
        // (true) when either ends.
        std::function<void(bool enabled)> SetPauseEnabled;
    };

    // Where objects leaving the field wait before they go back to their pool.
    static constexpr platform::Vector3 ParkingPosition = game::ParkingPosition;
    static constexpr int MaxRowClusters = 10;
    static constexpr float RowClusterHeight = 9.0f;
    static constexpr int LevelCount = 8;
    static constexpr int32_t DefaultMaxSpikesAllowed = 3;
    // A hit jolts the camera briefly, in world units and game time, so the player feels it.
    static constexpr float HitShakeSeconds = 0.25f;
    static constexpr float HitShakeStrength = 0.12f;
    static constexpr int32_t HitShakeVibrato = 20;

    void SetSceneReferences(const SceneReferences& references);

    void StartGame();
    // Empties the field and puts every countdown at 0, without starting a game.
    void ClearGame();
    void GameContinue();
    void TakeDamage(float damage);
    void TakeDeathRayDamage();
    void Heal();
    // A trap the player stepped on goes back to its pool where it stands.
    void PoolSomeSpike(platform::GameObject* spikeToPool);
    void SetAlertText(const std::string& text);
    // A floating score or coin text at a world position.
    void SpawnFloatingText(FloatingText::FloatingTextType floatingTextType, platform::Vector3 position);

    void SetupShopItem();
    void SpawnSpikeTrap();
    void SpawnMonster();
    void SpawnDeathRay();
    void SpawnRandomItem();
    void SpawnRowCluster();
    void ClearAndSpawnRowCluster();
    // A tap that began this frame inside the switch button's screen rectangle.
    bool SwitchTapped() const;
    // A kind drawn with the current level's weights.
    Monster::MonsterType MonsterTypeAI() const;
    platform::Vector3 SpawnSpikeLocationAI() const;
    // Uniform in [min, max].
    float RandomNumber(float min, float max) const;
    // The world point under the first touch (the mouse without one), 10 units in front of the
    // main camera.
    platform::Vector3 FirstTapPosition() const;
    RowClusterType RowClusterTypeAI() const { return RowClusterType::AllPoints; }

    void StartStartGameAnimation();
    void StopStartGameAnimation();
    void StartGameOverAnimation();
    void StopGameOverAnimation();

    bool GamePlaying() const { return _gamePlaying; }
    bool StartGameAnimating() const { return _startGameAnimating; }
    bool GameOverAnimating() const { return _gameOverAnimating; }
    float CurrentHealth() const { return _playerHealth; }
    float NewPlayerHealthMax() const { return _newPlayerHealthMax; }
    int32_t CurrentLevelIndex() const { return _currentLevelIndex; }
    int32_t MaxSpikesAllowed() const { return _maxSpikesAllowed; }
    std::vector<platform::GameObject*> RowClusterObjectList() const
    {
        return ObjectsOf(_rowClusterObjectList);
    }
    const std::vector<platform::GameObject*>& SpikesSpawnedObjectList() const
    {
        return _spikesSpawnedObjectList;
    }
    const std::vector<std::string>& TreeBlockingStringList() const { return _scene.TreeBlockingStringList; }

    // The character speed the equipped item gives, in units per second.
    float MovementSpeed() const { return _movementSpeed; }
    float MovementUpSpeed() const { return _movementUpSpeed; }
    float SpikeDamage() const { return _spikeDamage; }
    float MaxHealthRegeneration() const { return _maxHealthRegeneration; }

    // Tunable settings, in seconds, units per second and health points.
    void SetStartGameAnimationDelay(float seconds) { _startGameAnimationDelay = seconds; }
    void SetGameOverAnimationDelay(float seconds) { _gameOverAnimationDelay = seconds; }
    void SetMovementUpSpeed(float speed) { _movementUpSpeed = speed; }
    void SetSpawnDelay(float seconds) { Countdown(SpawnKind::Item).DelaySeconds = seconds; }
    void SetDeathRaySpawnDelay(float seconds) { Countdown(SpawnKind::DeathRay).DelaySeconds = seconds; }
    void SetMonsterSpawnDelay(float seconds) { Countdown(SpawnKind::Monster).DelaySeconds = seconds; }
    void SetSpikeSpawnDelay(float seconds) { Countdown(SpawnKind::SpikeTrap).DelaySeconds = seconds; }
    void SetDeathRayMovementSpeed(float speed) { _deathRayMovementSpeed = speed; }
    void SetDeathRayDamage(float damage) { _deathRayDamage = damage; }
    void SetSpikeDamage(float damage) { _spikeDamage = damage; }
    void SetMaxHealthRegeneration(float health) { _maxHealthRegeneration = health; }
    void SetHealAmount(float health) { _healAmount = health; }
    void SetBaseHealthAmount(float health) { _baseHealthAmount = health; }
    void SetBaseMovementSpeedAmount(float speed) { _baseMovementSpeedAmount = speed; }

    // The speed and health factors of an equipped shop item (its save record value); items
    // outside the table give 1 and 1.
    static float ShopItemSpeedFactor(int32_t shopItem);
    static float ShopItemHealthFactor(int32_t shopItem);
    // The level of a score, or -1 for a negative score (which leaves the level as it was).
    static int32_t LevelIndexForScore(int32_t score);
    // The index of a marker list of n entries: the integer part of a draw in [0, n - 1].
    static int MarkerIndex(int count);
    // Health as the health text shows it: up to seven significant digits, no trailing zeros.
    static std::string HealthToText(float health);

    // The two characters (objects carrying PlayerController).
    platform::GameObject* PlayerOne = nullptr;
    platform::GameObject* PlayerTwo = nullptr;
    // Live items on the field, oldest first; rows add to it and items remove themselves.
    std::vector<platform::GameObject*> ItemObjectList;
    // Movement blocks set and cleared by the characters at the field's edges.
    bool UpDisabled = false;
    bool DownDisabled = false;
    bool LeftDisabled = false;
    bool RightDisabled = false;
    bool PlayerOneActive = false;
    bool PlayerTwoActive = false;

protected:
    void Awake() override;
    void Update() override;

private:
    // The spawns with a countdown each, in the order the countdowns run every frame: the order
    // of their random draws, so one seed replays one game.
    enum class SpawnKind
    {
        DeathRay = 0,
        Item = 1,
        Monster = 2,
        SpikeTrap = 3,
    };
    static constexpr int SpawnKindCount = 4;

    // A countdown at or below 0 spawns and restarts at DelaySeconds + OffsetSeconds plus a
    // uniform draw in [0, JitterSeconds]; a countdown without jitter draws nothing.
    struct SpawnCountdown
    {
        void (WorldController::*Spawn)() = nullptr;
        float DelaySeconds = 0.0f; // the base period, a tunable setting
        float OffsetSeconds = 0.0f;
        float JitterSeconds = 0.0f;
        float TimerSeconds = 0.0f; // game time: stands still while the game is paused
    };

    SpawnCountdown& Countdown(SpawnKind kind) { return _spawnCountdowns[static_cast<size_t>(kind)]; }

    platform::Routine StartGameAnimation();
    // How much of its full size the start banner takes, 0 to 1: it grows at most to what the
    // camera's view holds around where it shows, on the screen's current aspect ratio.
    float StartBannerFit() const;
    platform::Routine GameOverAnimation();
    void UpdateLevel();
    void ShowHealth(float fill);
    bool OnGameScreen() const;
    // The continue offer when the continue screen makes one, else the game-over screen.
    void ShowGameEnd();
    void SetPauseEnabled(bool enabled) const;
    void ReturnToPool(PoolType poolType, platform::GameObject* object);

    SceneReferences _scene; // what the scene handed over; PlayerOne and PlayerTwo are public

    float _startGameAnimationDelay = 2.0f; // game seconds; <= 0 starts play at once
    float _gameOverAnimationDelay = 0.0f;  // game seconds; <= 0 shows game over at once
    float _movementUpSpeed = 0.2f;
    float _deathRayMovementSpeed = 1.4f;
    float _deathRayDamage = 10.0f;
    float _spikeDamage = 5.0f;
    float _maxHealthRegeneration = 40.0f;
    float _healAmount = 1.0f;
    float _baseHealthAmount = 100.0f;
    float _baseMovementSpeedAmount = 2.0f;
    float _movementSpeed = 2.0f;

    // Indexed by SpawnKind. Items come every 0.8 to 1.1 s, monsters every 1.8 s, traps every
    // 2 s; death rays every 3.5 to 4.5 s, or 1 to 2 s from StartGame on.
    std::array<SpawnCountdown, SpawnKindCount> _spawnCountdowns{{
        {&WorldController::SpawnDeathRay, 4.0f, -0.5f, 1.0f},
        {&WorldController::SpawnRandomItem, 1.1f, -0.3f, 0.3f},
        {&WorldController::SpawnMonster, 1.8f, 0.0f, 0.0f},
        {&WorldController::SpawnSpikeTrap, 2.0f, 0.0f, 0.0f},
    }};

    bool _gamePlaying = false;
    bool _startGameAnimating = false;
    bool _gameOverAnimating = false;
    platform::RoutineHandle _startGameAnimationRoutine;
    platform::RoutineHandle _gameOverAnimationRoutine;
    bool _startGameAnimationStarted = false;
    platform::TweenHandle _startGameBannerTween;
    float _playerHealth = 100.0f;
    float _newPlayerHealthMax = 100.0f;
    int32_t _currentLevelIndex = 0;
    int32_t _maxSpikesAllowed = DefaultMaxSpikesAllowed;
    std::vector<PooledHandle> _rowClusterObjectList; // oldest first; stale once the pool took it back
    std::vector<platform::GameObject*> _spikesSpawnedObjectList;
};

} // namespace game
