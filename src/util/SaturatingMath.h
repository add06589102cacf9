#pragma once

#include <cstdint>
#include <limits>

namespace game
{

// Coin and score arithmetic: 32-bit totals that stop at their limits instead of wrapping
// (a wrapped sum is undefined behaviour in C++ and would turn a rich player poor).
constexpr int32_t SaturatingAdd(int32_t a, int32_t b)
{
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

constexpr int32_t SaturatingSubtract(int32_t a, int32_t b)
{
    const int64_t difference = static_cast<int64_t>(a) - b;
    if (difference > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (difference < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(difference);
}

} // namespace game
