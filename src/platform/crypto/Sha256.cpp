#include "platform/crypto/Sha256.h"

#include "platform/core/Log.h"

#include <openssl/evp.h>

namespace platform
{

Sha256::Digest Sha256::Hash(std::string_view bytes)
{
    Digest digest{};
    unsigned int length = 0;
    // The one-shot call sets up and frees its own context; nothing is kept between calls.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size())
    {
        // Only an allocation failure inside the library gets here; an all-zero digest then
        // matches no stored digest, so nothing is accepted on its strength.
        Log::Error("Crypto: SHA-256 failed");
        digest.fill(0);
    }
    return digest;
}

std::string Sha256::HexHash(std::string_view bytes)
{
    return ToHex(Hash(bytes));
}

std::string Sha256::ToHex(const Digest& digest)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex(digest.size() * 2, '0');
    for (size_t i = 0; i < digest.size(); ++i)
    {
        hex[2 * i] = Digits[digest[i] >> 4];
        hex[2 * i + 1] = Digits[digest[i] & 0x0f];
    }
    return hex;
}

} // namespace platform
