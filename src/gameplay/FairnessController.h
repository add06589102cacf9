#pragma once

#include "platform/core/Singleton.h"

#include <cstdint>

namespace game
{

// Moves the saved difficulty modifier (SaveGameData::AlphaModifier) after every game: up after a
// game below the target score, down after one at or above it, by steps that grow geometrically
// with the streak of like results, always within 0..MaximumFairnessModifier. The game-over
// screen calls AdjustFairness once per game. One per game, kept across scene loads.
class FairnessController final : public platform::Singleton<FairnessController>
{
public:
    // The growth factor of the steps: the first multiple of 0.1 (reached by adding 0.1 in single
    // precision) for which 0.001 times the sum of its powers 0..n reaches m; 0 when n <= 0 or m
    // is not above 0, or when the sum stops growing before it gets there.
    static float CalculateBase(int32_t maximumConsecutiveGames, float maximumFairnessModifier);

    // After the final score is stored: moves the modifier by the last game's result and saves.
    // Nothing happens while the target score is 0 or below. A step that comes out non-finite
    // keeps the modifier as it was, so the file never holds a value the next load would refuse.
    void AdjustFairness();

    // Settings, made before the component wakes (the base is computed then).
    void SetTargetScore(int32_t score) { _targetScore = score; }
    void SetMaximumFairnessModifier(float maximum) { _maximumFairnessModifier = maximum; }
    void SetMaximumConsecutiveGames(int32_t games) { _maximumConsecutiveGames = games; }
    void SetDelta(float delta) { _delta = delta; }

    int32_t TargetScore() const { return _targetScore; }
    float Base() const { return _base; }
    // n > 0 after n games in a row below the target, -n after n at or above it, 0 right after
    // the streak changed. Lives for the run only.
    int32_t ConsecutiveGamesCounter() const { return _consecutiveGamesCounter; }
    // +1 after a game below the target, -1 after one at or above it, 0 before the first.
    int32_t RecentPerformanceDirection() const { return _recentPerformanceDirection; }

    static constexpr int32_t DefaultTargetScore = 0; // 0 or below switches the controller off
    static constexpr float DefaultMaximumFairnessModifier = 0.2f;
    static constexpr int32_t DefaultMaximumConsecutiveGames = 7;
    static constexpr float DefaultDelta = 0.001f;

protected:
    void Awake() override;

private:
    int32_t _targetScore = DefaultTargetScore;
    float _maximumFairnessModifier = DefaultMaximumFairnessModifier;
    int32_t _maximumConsecutiveGames = DefaultMaximumConsecutiveGames;
    float _delta = DefaultDelta;
    float _base = 0.0f;
    int32_t _consecutiveGamesCounter = 0;
    int32_t _recentPerformanceDirection = 0;
};

} // namespace game
