#pragma once

#include <cstdint>

namespace platform
{

// A small, fast, seedable generator (PCG32). The game draws from one shared instance, so a
// seeded run repeats exactly.
class Random
{
public:
    explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t NextUInt();

    // Uniform float in [0, 1], both ends included.
    float Value();
    // Uniform integer in [min, max): max excluded; min when max <= min.
    int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);

    static Random& Shared();

private:
    uint64_t _state = 0;
    uint64_t _increment = 0;
};

} // namespace platform
