#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform
{

// SHA-256 of a run of bytes, as the 32 raw bytes or as 64 lower-case hexadecimal digits.
class Sha256
{
public:
    using Digest = std::array<std::uint8_t, 32>;

    static Digest Hash(std::string_view bytes);
    static std::string HexHash(std::string_view bytes);
    // Two lower-case digits per byte, in order.
    static std::string ToHex(const Digest& digest);
};

} // namespace platform
