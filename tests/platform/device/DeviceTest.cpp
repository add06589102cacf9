#include "platform/device/Device.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(Device, ExecutableDirectoryIsTheFolderOfTheRunningProgram)
{
    const std::string directory = platform::Device::ExecutableDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_NE(directory.back(), '/');
    EXPECT_TRUE(fs::path(directory).is_absolute()) << directory;
    // The kernel's own link to the program, independent of how SDL finds it.
    EXPECT_EQ(fs::path(directory), fs::canonical("/proc/self/exe").parent_path());
}
