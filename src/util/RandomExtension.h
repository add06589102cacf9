#pragma once

#include "platform/core/Random.h"
#include "util/RollSource.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace game
{

// The number of members of an enumeration whose values run from 0 in declaration order, for
// UniformDistributionEnum. An enumeration with a last member named Count needs nothing more;
// any other specialises this template with a static constexpr int Value.
template <class E> struct EnumCount
{
    static constexpr int Value = static_cast<int>(E::Count);
};

// Weighted random choices. Every operation draws from the shared generator unless it is handed
// another roll source; each returns an index into the weights (array and list both come in as a
// span). The weights are read as the operation says; none of them fails, and every result is a
// valid index for a non-empty list (0 for an empty one).
class RandomExtension
{
public:
    RandomExtension() = delete;

    // truePercentage is a fraction 0..1. At or below 0 no roll is drawn.
    template <RollSource R = platform::Random>
    static bool WeightedBool(float truePercentage, R& rolls = platform::Random::Shared())
    {
        if (!(truePercentage > 0.0f))
            return false;
        return rolls.Value() <= truePercentage;
    }

    // Probabilities meant to add up to 1, one roll; chance left over goes to index 0.
    template <RollSource R = platform::Random>
    static int WeightedFloatsSingleRoll(std::span<const float> weights, R& rolls = platform::Random::Shared())
    {
        float roll = rolls.Value();
        for (size_t i = 0; i < weights.size(); ++i)
        {
            if (roll <= weights[i])
                return static_cast<int>(i);
            roll -= weights[i];
        }
        return 0;
    }

    // Independent chances tried from the last entry towards the first, a fresh roll each; a weight
    // at or below 0 is skipped without a roll. Nothing taken gives 0.
    template <RollSource R = platform::Random>
    static int WeightedFloatsMultipleRolls(std::span<const float> weights,
                                           R& rolls = platform::Random::Shared())
    {
        for (size_t i = weights.size(); i-- > 0;)
        {
            if (!(weights[i] > 0.0f))
                continue;
            if (rolls.Value() <= weights[i])
                return static_cast<int>(i);
        }
        return 0;
    }

    // Roulette wheel over relative weights of any sum: two passes, no allocation. A zero weight
    // after index 0 is never chosen.
    template <RollSource R = platform::Random>
    static int FitnessProportionateSelection(std::span<const float> weights,
                                             R& rolls = platform::Random::Shared())
    {
        float sum = 0.0f;
        for (const float w : weights)
            sum += w;
        float remaining = sum * rolls.Value();
        for (size_t i = 0; i < weights.size(); ++i)
        {
            remaining -= weights[i];
            if (remaining <= 0.0f)
                return static_cast<int>(i);
        }
        return 0;
    }

    // Walks the entries from the heaviest (of equal weights the later entry first) and takes the
    // first whose fresh roll exceeds alpha; if none does, the lightest. alpha near 0 nearly always
    // takes the heaviest, 1 or more always the lightest. An empty list gives 0 without a roll.
    template <RollSource R = platform::Random>
    static int RoundRobinTournamentSelection(std::span<const float> weights, float alpha,
                                             R& rolls = platform::Random::Shared())
    {
        if (weights.empty())
            return 0;
        std::vector<std::pair<float, int>> ranked;
        ranked.reserve(weights.size());
        for (size_t i = 0; i < weights.size(); ++i)
        {
            // A NaN weight ranks lightest, so the ordering stays a strict weak order.
            const float w = std::isnan(weights[i]) ? -std::numeric_limits<float>::infinity() : weights[i];
            ranked.emplace_back(w, static_cast<int>(i));
        }
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::reverse(ranked.begin(), ranked.end());
        for (const auto& [weight, index] : ranked)
        {
            if (rolls.Value() > alpha)
                return index;
        }
        return ranked.back().second;
    }

    // A member of E drawn uniformly from its declared values (0 to EnumCount<E>::Value - 1).
    template <class E, RollSource R = platform::Random>
    static E UniformDistributionEnum(R& rolls = platform::Random::Shared())
    {
        static_assert(EnumCount<E>::Value > 0, "UniformDistributionEnum needs an enumeration with members");
        return static_cast<E>(rolls.Range(0, EnumCount<E>::Value));
    }
};

} // namespace game
