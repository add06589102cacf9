#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace test
{

// Samples from a fixed-seed generator, no two neighbours alike, so a frame out of place shows.
inline std::vector<int16_t> NoiseSamples(size_t count, uint32_t seed)
{
    std::vector<int16_t> samples(count);
    for (int16_t& sample : samples)
    {
        seed = seed * 1664525u + 1013904223u;
        sample = static_cast<int16_t>(static_cast<int32_t>(seed >> 16) - 32768);
    }
    return samples;
}

// The bytes of a 16-bit PCM WAV file of the interleaved samples.
inline std::string WaveBytes(const std::vector<int16_t>& samples, int channels, int rate)
{
    std::string bytes;
    auto put = [&bytes](uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    bytes += "RIFF";
    put(36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate * channels * 2), 4);
    put(static_cast<uint32_t>(channels * 2), 2);
    put(16, 2);
    bytes += "data";
    put(dataBytes, 4);
    for (const int16_t sample : samples)
        put(static_cast<uint16_t>(sample), 2);
    return bytes;
}

} // namespace test
