#include "gameplay/FairnessController.h"

#include "diagnostics/Debug.h"
#include "progression/SaveGameController.h"
#include "util/SaturatingMath.h"

#include <cmath>
#include <limits>
#include <string>

namespace game
{
namespace
{
// The fixed scale of the sum in CalculateBase; the step size setting plays no part there.
constexpr float BaseSumScale = 0.001f;
constexpr float BaseIncrement = 0.1f;

// b^k in single precision, as the float power of the engine gives it.
float Power(float base, int32_t exponent)
{
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// b^n + b^(n-1) + ... + b^0, added in single precision from the highest power down. Terms that
// cannot change the sum are not added: below 1 the powers above the first one that rounds to
// a nonzero float are 0, and above 1 the sum is infinite once a term is, and the terms only
// shrink once one of them no longer moves it.
float PowerSum(float base, int32_t highestPower)
{
    int32_t top = highestPower;
    if (base < 1.0f)
    {
        const double zeroFrom =
            std::log(static_cast<double>(std::numeric_limits<float>::denorm_min()) / 2.0) /
            std::log(static_cast<double>(base));
        if (zeroFrom < static_cast<double>(top))
            top = static_cast<int32_t>(zeroFrom) + 1;
    }
    float sum = 0.0f;
    for (int32_t power = top; power >= 0; --power)
    {
        const float next = sum + Power(base, power);
        if (base > 1.0f && (std::isinf(next) || (next == sum && sum > 0.0f)))
            return next;
        sum = next;
    }
    return sum;
}

std::string ToText(float value)
{
    return std::to_string(value);
}
} // namespace

float FairnessController::CalculateBase(int32_t maximumConsecutiveGames, float maximumFairnessModifier)
{
    if (maximumConsecutiveGames <= 0 || !(maximumFairnessModifier > 0.0f))
        return 0.0f;
    float base = 0.0f;
    float previousSum = -1.0f;
    while (true)
    {
        base += BaseIncrement;
        const float sum = PowerSum(base, maximumConsecutiveGames);
        if (sum * BaseSumScale >= maximumFairnessModifier)
            return base;
        // The base no longer grows in single precision, or the sum no longer does: it would never
        // reach the modifier.
        if (!(sum > previousSum))
            return 0.0f;
        previousSum = sum;
    }
}

void FairnessController::Awake()
{
    if (!ClaimInstance())
        return;
    _base = CalculateBase(_maximumConsecutiveGames, _maximumFairnessModifier);
    if (_base == 0.0f && _maximumConsecutiveGames > 0 && _maximumFairnessModifier > 0.0f)
        Debug::LogWarning("Fairness: no step base reaches the maximum modifier " +
                          ToText(_maximumFairnessModifier) + " over " +
                          std::to_string(_maximumConsecutiveGames) +
                          " games; only a game that breaks a streak moves the modifier");
}

void FairnessController::AdjustFairness()
{
    if (_targetScore <= 0)
        return;
    SaveGameController* save = SaveGameController::Instance();
    if (save == nullptr)
    {
        Debug::LogWarning("Fairness: no save record to adjust; the modifier is left alone");
        return;
    }
    SaveGameData& record = save->SaveGameData();

    const bool poor = record.Score < _targetScore;
    if (poor)
        _consecutiveGamesCounter =
            _consecutiveGamesCounter >= 0 ? SaturatingAdd(_consecutiveGamesCounter, 1) : 0;
    else
        _consecutiveGamesCounter =
            _consecutiveGamesCounter <= 0 ? SaturatingSubtract(_consecutiveGamesCounter, 1) : 0;
    _recentPerformanceDirection = poor ? 1 : -1;

    // A modifier that is not a number (set in memory, never loaded so) counts as its reset value.
    const float previous = std::isfinite(record.AlphaModifier) ? record.AlphaModifier : 0.0f;
    const int32_t streak = _consecutiveGamesCounter == std::numeric_limits<int32_t>::min()
                               ? std::numeric_limits<int32_t>::max()
                               : std::abs(_consecutiveGamesCounter);
    const float step = _delta * static_cast<float>(_recentPerformanceDirection) * Power(_base, streak);
    float modifier = previous + step;
    if (!std::isfinite(step) || !std::isfinite(modifier))
    {
        Debug::LogWarning("Fairness: the step " + ToText(step) + " after a streak of " +
                          std::to_string(_consecutiveGamesCounter) +
                          " is not finite; the modifier stays at " + ToText(previous));
        modifier = previous;
    }
    if (modifier < 0.0f)
        modifier = 0.0f;
    else if (modifier > _maximumFairnessModifier)
        modifier = _maximumFairnessModifier;
    record.AlphaModifier = modifier;
    save->SaveGame();
}

} // namespace game
