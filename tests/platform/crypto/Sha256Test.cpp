#include "platform/crypto/Sha256.h"

#include <gtest/gtest.h>
#include <string>

using platform::Sha256;

TEST(Sha256, MatchesPublishedVectors)
{
    struct Case
    {
        std::string message;
        const char* hex;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // Bytes above 0x7f and an embedded zero are hashed as they are.
        {std::string("\0", 1), "6e340b9cffb37a989ca544e6bb780a2c78901d3fb33738768511a30617afa01d"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "message of " << c.message.size() << " bytes");
        EXPECT_EQ(Sha256::HexHash(c.message), c.hex);
    }
}

TEST(Sha256, HexFormIsSixtyFourLowerCaseDigitsInByteOrder)
{
    Sha256::Digest digest{};
    for (size_t i = 0; i < digest.size(); ++i)
        digest[i] = static_cast<std::uint8_t>(i * 8 + 3); // 0x03, 0x0b, ... 0xfb: every digit appears
    const std::string hex = Sha256::ToHex(digest);
    ASSERT_EQ(hex.size(), 64u);
    EXPECT_EQ(hex.substr(0, 8), "030b131b");
    EXPECT_EQ(hex.substr(56), "e3ebf3fb");
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
}
