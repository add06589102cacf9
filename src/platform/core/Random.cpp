#include "platform/core/Random.h"

namespace platform
{

void Random::Seed(uint64_t seed)
{
    _state = 0;
    _increment = (seed << 1u) | 1u;
    NextUInt();
    _state += seed;
    NextUInt();
}

uint32_t Random::NextUInt()
{
    const uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _increment;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

float Random::Value()
{
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.0 itself.
    return static_cast<float>(NextUInt() >> 8u) * (1.0f / 16777215.0f);
}

int Random::Range(int min, int max)
{
    if (max <= min)
        return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Lemire's multiply-and-reject: unbiased without a division on the common path.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span)
    {
        const auto threshold = static_cast<uint32_t>((0x100000000ULL - span) % span);
        while (low < threshold)
        {
            product = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32u));
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

Random& Random::Shared()
{
    static Random shared;
    return shared;
}

} // namespace platform
