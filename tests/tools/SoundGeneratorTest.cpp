#include "common/TempDataDir.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace
{
// Every file the generator writes into a fresh folder, by name.
std::map<std::string, std::string> Generate(const test::TempDataDir& root, const std::string& name)
{
    const std::string folder = root.File(name);
    const std::string command = std::string(TWINFIELD_SOUNDGEN_TOOL) + " '" + folder + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = root.Read(name + "/" + entry.path().filename().string());
    return files;
}
} // namespace

TEST(SoundGenerator, WritesTheSameBytesEveryRunAndMusicThatStreamsToItsEnd)
{
    test::TempDataDir root;
    const auto first = Generate(root, "first");
    const auto second = Generate(root, "second");
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first)
    {
        SCOPED_TRACE(name);
        ASSERT_EQ(second.count(name), 1u);
        EXPECT_TRUE(bytes == second.at(name)) << "the bytes differ between runs";
    }

    for (const char* track : {"music_1.ogg", "music_2.ogg"})
    {
        SCOPED_TRACE(track);
        std::string error;
        const auto clip = platform::AudioClip::FromEncoded(track, first.at(track), error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_GT(clip->LengthSeconds(), 30.0);
        // Compressed to a small part of its samples.
        EXPECT_LT(first.at(track).size() * 5, clip->Frames() * 2);
        platform::AudioStream stream(*clip);
        std::vector<int16_t> block(platform::AudioStream::MaxBlockFrames);
        size_t frames = 0;
        double loudest = 0.0;
        while (const size_t got = stream.Read(block.data(), block.size(), false))
        {
            frames += got;
            for (size_t i = 0; i < got; ++i)
                loudest = std::max(loudest, std::abs(block[i] / 32768.0));
        }
        EXPECT_EQ(frames, clip->Frames()) << "decoded to the length its header gives";
        // Made at half of full scale.
        EXPECT_NEAR(loudest, 0.5, 0.1);
    }
}
