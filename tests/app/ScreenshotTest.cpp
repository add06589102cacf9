#include "app/CommandLine.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

uint32_t BigEndian32(const std::vector<unsigned char>& bytes, size_t at)
{
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           uint32_t{bytes[at + 3]};
}

class Screenshot : public testing::Test
{
protected:
    void SetUp() override
    {
        _dir = fs::temp_directory_path() / ("twinfield-shot-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    int Run(const fs::path& shot)
    {
        const std::string command = std::string(TWINFIELD_BINARY) + " --headless --frames 30 --data-dir " +
                                    (_dir / "data").string() + " --screenshot " + shot.string() +
                                    " 2>/dev/null";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status)) << command;
        return WEXITSTATUS(status);
    }

    fs::path _dir;
};

TEST_F(Screenshot, HeadlessRunWritesAPngOfTheScreenSize)
{
    const fs::path shot = _dir / "shot.png";
    ASSERT_EQ(Run(shot), 0);
    std::ifstream in(shot, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 33u);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    // A headless run lays out as a portrait phone.
    EXPECT_EQ(BigEndian32(bytes, 16), 1080u);
    EXPECT_EQ(BigEndian32(bytes, 20), 1920u);
    // A picture of one flat colour compresses to almost nothing; the scene has more in it.
    EXPECT_GT(bytes.size(), 4000u);
}

TEST_F(Screenshot, AFileThatCannotBeWrittenFailsTheRun)
{
    EXPECT_EQ(Run(_dir / "no-such-folder" / "shot.png"), 1);
}

TEST(ScreenshotOption, NeedsAFileName)
{
    std::string error;
    const auto line = game::CommandLine::Parse({"--screenshot", "out.png"}, error);
    ASSERT_TRUE(line.has_value()) << error;
    EXPECT_EQ(line->Screenshot.value_or(""), "out.png");
    EXPECT_FALSE(game::CommandLine::Parse({"--screenshot"}, error).has_value());
    EXPECT_FALSE(game::CommandLine::Parse({"--screenshot", ""}, error).has_value());
    EXPECT_NE(game::CommandLine::Usage().find("--screenshot FILE"), std::string::npos);
}

} // namespace
