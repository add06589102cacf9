#include "platform/core/Memory.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Resident memory in KiB; 0 where /proc cannot say.
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}
} // namespace

TEST(Memory, GivesTheFreedPagesOfTheHeapBackToTheSystem)
{
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only the GNU C library gives free heap pages back on request";
#elif defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps the pages it was given";
#endif
    if (ResidentKiB() == 0)
        GTEST_SKIP() << "no /proc/self/status";
    // 48 MiB in blocks small enough to come from the heap, written so they are resident. Every
    // 64th stays, so the heap cannot shrink from its top by itself when the rest is freed.
    constexpr size_t Block = 16 * 1024;
    constexpr size_t Blocks = 3072;
    std::vector<std::unique_ptr<char[]>> blocks(Blocks);
    for (auto& block : blocks)
    {
        block.reset(new char[Block]);
        std::memset(block.get(), 1, Block);
    }
    for (size_t i = 0; i < Blocks; ++i)
        if (i % 64 != 63)
            blocks[i].reset();
    const long freed = ResidentKiB();
    platform::Memory::ReturnFreedToSystem();
    const long returned = ResidentKiB();
    EXPECT_LT(returned, freed - 32 * 1024) << "resident " << freed << " KiB before, " << returned << " after";
}
