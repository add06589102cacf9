#include "platform/audio/AudioStream.h"

#include "common/TempDataDir.h"
#include "common/WaveBytes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace
{
std::vector<int16_t> Distinct(size_t count)
{
    return test::NoiseSamples(count, 12345u);
}

using test::WaveBytes;

// Reads the stream in blocks of the given size until it has the frames asked for or ends.
std::vector<int16_t> ReadAll(AudioStream& stream, size_t frames, size_t block, bool loop)
{
    const size_t channels = static_cast<size_t>(stream.Clip().Channels());
    std::vector<int16_t> out;
    std::vector<int16_t> buffer(block * channels);
    while (out.size() < frames * channels)
    {
        const size_t got = stream.Read(buffer.data(), std::min(block, frames - out.size() / channels), loop);
        if (got == 0)
            break;
        out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got * channels));
    }
    return out;
}
} // namespace

TEST(AudioStream, GivesTheSamplesADecodedLoadGivesAndLoopsWithoutASeam)
{
    struct Case
    {
        const char* Name;
        int Channels;
        size_t Frames;
        size_t Block;
    };
    // Blocks that do not divide the clip, a block longer than the clip, a clip of one frame.
    const Case cases[] = {
        {"mono", 1, 1000, 256}, {"stereo", 2, 700, 300}, {"short", 1, 90, 256}, {"one", 2, 1, 7}};
    test::TempDataDir folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const std::vector<int16_t> samples = Distinct(c.Frames * static_cast<size_t>(c.Channels));
        folder.Write("clip.wav", WaveBytes(samples, c.Channels, 22050));
        std::string error;
        const auto decoded = AudioClip::Load(folder.File("clip.wav"), error);
        const auto encoded = AudioClip::LoadEncoded(folder.File("clip.wav"), error);
        ASSERT_NE(decoded, nullptr) << error;
        ASSERT_NE(encoded, nullptr) << error;
        EXPECT_TRUE(encoded->Encoded());
        EXPECT_TRUE(encoded->Samples().empty());
        EXPECT_EQ(encoded->Frames(), c.Frames);
        EXPECT_EQ(encoded->Channels(), c.Channels);
        EXPECT_DOUBLE_EQ(encoded->LengthSeconds(), decoded->LengthSeconds());

        AudioStream stream(*encoded);
        ASSERT_TRUE(stream.Valid());
        // Once through: the decoded samples, then nothing more.
        EXPECT_EQ(ReadAll(stream, c.Frames + 50, c.Block, false), decoded->Samples());
        int16_t spare[16] = {};
        EXPECT_EQ(stream.Read(spare, 1, false), 0u);

        // Looping from the start again: two and a half rounds, every frame in its place.
        stream.Rewind();
        EXPECT_EQ(stream.Position(), 0u);
        const size_t rounds = c.Frames * 5 / 2 + 1;
        const std::vector<int16_t> looped = ReadAll(stream, rounds, c.Block, true);
        ASSERT_EQ(looped.size(), rounds * static_cast<size_t>(c.Channels));
        for (size_t i = 0; i < looped.size(); ++i)
            ASSERT_EQ(looped[i], decoded->Samples()[i % decoded->Samples().size()]) << "sample " << i;
        EXPECT_EQ(stream.Position(), rounds % c.Frames);
    }
}

TEST(AudioClip, AnEncodedClipHoldsItsFileAndPlaysWithTheFileGone)
{
    test::TempDataDir folder;
    const std::vector<int16_t> samples = Distinct(2000);
    folder.Write("track.wav", WaveBytes(samples, 1, 8000));
    folder.Write("text.wav", "not a sound");
    std::string error;
    const auto clip = AudioClip::LoadEncoded(folder.File("track.wav"), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Name(), "track.wav");
    std::filesystem::remove(folder.File("track.wav"));
    AudioStream stream(*clip);
    ASSERT_TRUE(stream.Valid());
    EXPECT_EQ(ReadAll(stream, 2000, 512, false), samples) << "decoded from the bytes in memory";

    for (const std::string& bad : {folder.File("text.wav"), folder.File("track.wav")})
    {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_EQ(AudioClip::LoadEncoded(bad, error), nullptr);
        EXPECT_EQ(error.rfind(bad + ": ", 0), 0u) << error;
    }
    error.clear();
    EXPECT_EQ(AudioClip::FromEncoded("empty", "", error), nullptr);
    EXPECT_EQ(error.rfind("empty: ", 0), 0u) << error;
    // Three channels: a layout no clip holds, refused as a decoded one would be.
    EXPECT_EQ(AudioClip::FromEncoded("three", WaveBytes(Distinct(30), 3, 8000), error), nullptr);
    EXPECT_NE(error.find("3 channels"), std::string::npos) << error;
}

TEST(AudioSource, SilentDeviceKeepsTheLengthOfAnEncodedClipAsOfADecodedOne)
{
    // 0.5 s at 1024 Hz: 32 frames of 1/64 s.
    const std::vector<int16_t> samples = Distinct(512);
    std::string error;
    const auto encoded = AudioClip::FromEncoded("half.wav", WaveBytes(samples, 1, 1024), error);
    ASSERT_NE(encoded, nullptr) << error;
    const auto decoded = AudioClip::FromSamples("half.wav", samples, 1, 1024);
    std::vector<int> framesHeard;
    for (const auto& clip : {decoded, encoded})
    {
        Engine engine;
        AudioSource& source = engine.CreateObject("Player").AddComponent<AudioSource>();
        source.SetClip(clip);
        source.Play();
        int frames = 0;
        while (source.IsPlaying() && frames < 100)
        {
            engine.Step(1.0f / 64.0f);
            ++frames;
        }
        framesHeard.push_back(frames);
        const auto plays = engine.System<AudioSystem>().RecentPlays();
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].Clip, clip);

        source.SetLoop(true);
        source.Play();
        for (int i = 0; i < 100; ++i)
            engine.Step(1.0f / 64.0f);
        EXPECT_TRUE(source.IsPlaying()) << "a looping clip plays on";
    }
    EXPECT_NEAR(framesHeard[0], 32, 1);
    EXPECT_EQ(framesHeard[1], framesHeard[0]);
}
