#include "audio/AudioClipLoader.h"
#include "audio/AudioController.h"
#include "common/TempDataDir.h"
#include "common/WaveBytes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "progression/AssetController.h"
#include "scenes/GameSceneHarness.h"
#include "services/Services.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// These runs play the real game scene on OpenAL Soft's wave-file device, which writes what it mixes
// to a file in real time; the audio system paces the frames to it, so that they never run ahead of
// it. A slow machine (a sanitizer build under load) may run them behind it, so a sound is looked
// for where the device's clock stood when it was asked for. Everything is checked from the
// written samples.
namespace
{
constexpr int Rate = 44100;
constexpr double Block = 0.01; // seconds of one loudness block

// Points OpenAL at the wave device, which writes one file of a folder kept for the whole process:
// OpenAL reads its settings once, at its first call, and each device opened rewrites the file.
std::string UseWaveDevice()
{
    static const test::TempDataDir folder;
    const std::string wav = folder.File("recording.wav");
    folder.Write("alsoft.conf", "[general]\n"
                                "drivers = wave\n"
                                "frequency = 44100\n"
                                "channels = mono\n"
                                "sample-type = float32\n"
                                "period_size = 256\n"
                                "dither = false\n"
                                "output-limiter = false\n"
                                "[wave]\n"
                                "file = " +
                                    wav + "\n");
    setenv("ALSOFT_CONF", folder.File("alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return wav;
}

void OpenPacedDevice(platform::Engine& engine, const std::function<void(platform::AudioMixer&)>& setLevels)
{
    platform::AudioSystem& system = engine.System<platform::AudioSystem>();
    std::string error;
    ASSERT_TRUE(system.OpenDevice(error)) << error;
    ASSERT_STREQ(system.DeviceName(), "openal");
    system.SetPacedByDevice(true);
    if (setLevels)
        setLevels(system.Mixer());
}

std::vector<float> Samples(const platform::AudioClip& clip)
{
    std::vector<float> samples(clip.Frames());
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = clip.Samples()[i * static_cast<size_t>(clip.Channels())] / 32768.0f;
    return samples;
}

std::vector<float> Recording(const std::string& path)
{
    std::string error;
    const auto clip = platform::AudioClip::Load(path, error);
    EXPECT_NE(clip, nullptr) << error;
    return clip != nullptr ? Samples(*clip) : std::vector<float>{};
}

std::shared_ptr<const platform::AudioClip> Shipped(const std::string& file)
{
    std::string error;
    auto clip = platform::AudioClip::Load(
        game::AudioFolderBesideData(game::AssetFile::DefaultDataRoot()) + "/" + file, error);
    EXPECT_NE(clip, nullptr) << error;
    return clip;
}

size_t At(double seconds)
{
    return static_cast<size_t>(std::max(0.0, seconds) * Rate);
}

double Rms(const std::vector<float>& x, size_t from, size_t to)
{
    double sum = 0.0;
    to = std::min(to, x.size());
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(x[i]) * x[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// The normalised correlation of the recording at lag + from with the clip at from, over length.
double Correlation(const std::vector<float>& recording, const std::vector<float>& clip, size_t lag,
                   size_t from, size_t length, size_t step = 1)
{
    double xy = 0.0, xx = 0.0, yy = 0.0;
    for (size_t i = from; i < from + length && lag + i < recording.size() && i < clip.size(); i += step)
    {
        xy += static_cast<double>(recording[lag + i]) * clip[i];
        xx += static_cast<double>(recording[lag + i]) * recording[lag + i];
        yy += static_cast<double>(clip[i]) * clip[i];
    }
    return xx > 0.0 && yy > 0.0 ? xy / std::sqrt(xx * yy) : 0.0;
}

// Where the clip starts in the recording (searched over the first maxSeconds), and how well the
// two agree. Matched on the clip's second second: the launch's clicks are over, the game not begun.
std::pair<size_t, double> Locate(const std::vector<float>& recording, const std::vector<float>& clip,
                                 double maxSeconds)
{
    const size_t from = At(1.0);
    const size_t window = At(0.5);
    size_t best = 0;
    double bestCorrelation = -1.0;
    for (size_t lag = 0; lag < At(maxSeconds); lag += 4)
    {
        const double c = Correlation(recording, clip, lag, from, window, 2);
        if (c > bestCorrelation)
            std::tie(best, bestCorrelation) = std::make_pair(lag, c);
    }
    const size_t coarse = best;
    bestCorrelation = -1.0;
    for (size_t lag = coarse > 8 ? coarse - 8 : 0; lag <= coarse + 8; ++lag)
    {
        const double c = Correlation(recording, clip, lag, from, window);
        if (c > bestCorrelation)
            std::tie(best, bestCorrelation) = std::make_pair(lag, c);
    }
    return {best, Correlation(recording, clip, best, from, At(1.0))};
}

// The recording less the music, scaled by least squares: what the effects added.
std::vector<float> WithoutMusic(const std::vector<float>& recording, const std::vector<float>& music,
                                size_t lag)
{
    double xy = 0.0, yy = 0.0;
    for (size_t i = At(1.0); i < At(2.0) && lag + i < recording.size() && i < music.size(); ++i)
    {
        xy += static_cast<double>(recording[lag + i]) * music[i];
        yy += static_cast<double>(music[i]) * music[i];
    }
    const double gain = yy > 0.0 ? xy / yy : 0.0;
    std::vector<float> rest = recording;
    for (size_t i = lag; i < rest.size() && i - lag < music.size(); ++i)
        rest[i] -= static_cast<float>(gain * music[i - lag]);
    return rest;
}

// The first loud block at or after the time, if one starts before the limit.
std::optional<double> Onset(const std::vector<float>& x, double from, double until, double threshold)
{
    for (double t = from; t < until; t += Block)
    {
        if (Rms(x, At(t), At(t + Block)) > threshold)
            return t;
    }
    return std::nullopt;
}

// The share of the energy below about 200 Hz over the given span: high for a thud, low for a whoosh.
double LowShare(const std::vector<float>& x, double from, double seconds)
{
    const double a = 1.0 - std::exp(-2.0 * 3.14159265358979 * 200.0 / Rate);
    double low = 0.0, lowEnergy = 0.0, energy = 0.0;
    for (size_t i = At(from); i < At(from + seconds) && i < x.size(); ++i)
    {
        low += a * (x[i] - low);
        lowEnergy += low * low;
        energy += static_cast<double>(x[i]) * x[i];
    }
    return energy > 0.0 ? lowEnergy / energy : 0.0;
}
} // namespace

TEST(WaveRecording, HoldsTheMusicAndTheHitAndTheSwapEachAtItsMoment)
{
    const std::string wav = UseWaveDevice();
    // Seconds of the device's clock, which is the place in the file.
    double musicBySeconds = 0.0; // the music has started by then
    double hitSeconds = 0.0;
    double swapSeconds = 0.0;
    std::string musicFile;
    {
        test::GameSceneHarness scene(20240611, [](platform::Engine& engine) { OpenPacedDevice(engine, {}); });
        ASSERT_TRUE(scene.loaded);
        const platform::AudioSystem& audio = scene.engine.System<platform::AudioSystem>();
        musicBySeconds = audio.DeviceClockSeconds();
        musicFile =
            game::AssetController::Instance()
                ->AudioAsset()
                .BackgroundMusicDictionary.at(game::AudioController::Instance()->CurrentBackgroundMusicType())
                .AudioClip;
        scene.PlayFromMenu();
        ASSERT_TRUE(scene.world->GamePlaying());
        scene.Run(15);
        hitSeconds = audio.DeviceClockSeconds();
        scene.world->TakeDamage(5.0f);
        scene.Run(40);
        const platform::Vector3 before = scene.PlayerOnePosition();
        // The tap is taken in the next frame, which begins now.
        swapSeconds = audio.DeviceClockSeconds();
        scene.Tap("Switch Button");
        ASSERT_NE(scene.PlayerOnePosition(), before) << "the tap swapped the characters";
        scene.Run(40);
    }
    // The device is closed: the file is complete.
    const std::vector<float> recording = Recording(wav);
    ASSERT_GT(recording.size(), At(swapSeconds + 0.5));

    const std::vector<float> music = Samples(*Shipped(musicFile));
    const auto [lag, match] = Locate(recording, music, musicBySeconds + 0.1);
    EXPECT_GT(match, 0.9) << "the recording holds " << musicFile;
    const std::vector<float> effects = WithoutMusic(recording, music, lag);

    const double threshold = 0.01;
    const double early = 0.01; // a block's length
    const double late = 0.15;  // a mixer update and a frame, however slow
    EXPECT_LT(Rms(effects, At(hitSeconds - 0.3), At(hitSeconds - early)), threshold)
        << "nothing but the music before the hit";
    const std::optional<double> hit = Onset(effects, hitSeconds - early, hitSeconds + late, threshold);
    ASSERT_TRUE(hit) << "the hit is heard within " << late << " s of its frame";
    EXPECT_GT(LowShare(effects, *hit, 0.15), 0.5) << "a thud: its energy is low";

    EXPECT_LT(Rms(effects, At(swapSeconds - 0.3), At(swapSeconds - early)), threshold)
        << "nothing but the music before the swap";
    const std::optional<double> swap = Onset(effects, swapSeconds - early, swapSeconds + late, threshold);
    ASSERT_TRUE(swap) << "the swap is heard within " << late << " s of its frame";
    EXPECT_LT(LowShare(effects, *swap, 0.3), 0.2) << "a whoosh: its energy lies above the thud's";
}

TEST(WaveRecording, MutedGroupsWriteSilence)
{
    const std::string wav = UseWaveDevice();
    double stopSeconds = 0.0;
    double unmuteSeconds = 0.0;
    double hitSeconds = 0.0;
    {
        // Both groups start at the floor, as the age gate leaves them until it has settled.
        test::GameSceneHarness scene(20240611,
                                     [](platform::Engine& engine)
                                     {
                                         OpenPacedDevice(engine,
                                                         [](platform::AudioMixer& mixer)
                                                         {
                                                             mixer.AddGroup("BGM", "BGMControllerVolume");
                                                             mixer.AddGroup("SFX", "SFXControllerVolume");
                                                             mixer.SetFloat("BGMControllerVolume", -80.0f);
                                                             mixer.SetFloat("SFXControllerVolume", -80.0f);
                                                         });
                                     });
        ASSERT_TRUE(scene.loaded);
        ASSERT_TRUE(game::AudioController::Instance()->IsBackgroundMusicPlaying());
        // The harness's age gate settles at once and brings the saved volumes back: silence both.
        game::Services::Audio().StopAudio();
        stopSeconds = platform::Time::UnscaledTime();
        scene.world->TakeDamage(5.0f); // heard by nobody
        scene.Run(25);
        unmuteSeconds = platform::Time::UnscaledTime();
        game::Services::Audio().SetSoundEffectsVolume(1.0f); // the music stays muted
        scene.Run(25);
        hitSeconds = platform::Time::UnscaledTime();
        scene.world->TakeDamage(5.0f);
        scene.Run(25);
    }
    const std::vector<float> recording = Recording(wav);
    ASSERT_GT(recording.size(), At(hitSeconds + 0.3));
    const size_t silentUntil = At(hitSeconds - 0.05);
    size_t loud = 0;
    // From a mixer update after the silence began.
    for (size_t i = At(stopSeconds + 0.1); i < silentUntil; ++i)
        loud += recording[i] != 0.0f ? 1 : 0;
    EXPECT_EQ(loud, 0u) << "of " << silentUntil << " samples before the hit (effects unmuted at "
                        << unmuteSeconds << " s)";
    EXPECT_GT(Rms(recording, At(hitSeconds), At(hitSeconds + 0.4)), 0.01) << "the unmuted effects are heard";
}

TEST(WaveRecording, AStreamedClipLoopsWithoutASeamAndAStreamedTrackEnds)
{
    const std::string wav = UseWaveDevice();
    test::TempDataDir folder;
    // 0.25 s of noise at a quarter of full scale, kept as its file's bytes and decoded while it plays.
    std::vector<int16_t> noise = test::NoiseSamples(static_cast<size_t>(Rate / 4), 777u);
    for (int16_t& sample : noise)
        sample = static_cast<int16_t>(sample / 4);
    const std::string noiseFile = folder.File("noise.wav");
    folder.Write("noise.wav", test::WaveBytes(noise, 1, Rate));
    std::string error;
    const auto clip = platform::AudioClip::LoadEncoded(noiseFile, error);
    ASSERT_NE(clip, nullptr) << error;
    std::filesystem::remove(noiseFile); // playing it reads no file
    const double seconds = clip->LengthSeconds();
    int framesToEnd = 0;
    {
        platform::Engine engine;
        OpenPacedDevice(engine, {});
        platform::AudioSource& player = engine.CreateObject("Player").AddComponent<platform::AudioSource>();
        player.SetClip(clip);
        player.SetLoop(true);
        player.Play();
        // Four rounds and a little, over the decoder's blocks and the device's queue.
        for (int i = 0; i < 66; ++i)
            engine.Step(1.0f / 60.0f);
        ASSERT_TRUE(player.IsPlaying());
        player.Stop();
        EXPECT_FALSE(player.IsPlaying());
        for (int i = 0; i < 12; ++i)
            engine.Step(1.0f / 60.0f);
        // Once, not looping: it ends by itself.
        player.SetLoop(false);
        player.Play();
        while (player.IsPlaying() && framesToEnd < 600)
        {
            engine.Step(1.0f / 60.0f);
            ++framesToEnd;
        }
        for (int i = 0; i < 12; ++i)
            engine.Step(1.0f / 60.0f);
    }
    EXPECT_NEAR(framesToEnd / 60.0, seconds, 0.1) << "the track ends when its last block has played";

    const std::vector<float> recording = Recording(wav);
    std::vector<float> rounds;
    for (int round = 0; round < 4; ++round)
        for (const int16_t sample : noise)
            rounds.push_back(sample / 32768.0f);
    // Found by its first 0.1 s, searched over the first half second.
    size_t lag = 0;
    double best = -1.0;
    for (size_t candidate = 0; candidate < At(0.5); ++candidate)
    {
        const double c = Correlation(recording, rounds, candidate, 0, At(0.1), 4);
        if (c > best)
            std::tie(lag, best) = std::make_pair(candidate, c);
    }
    ASSERT_GT(best, 0.95);
    // Every stretch across a seam agrees with the clip run on from its start.
    for (int seam = 1; seam < 4; ++seam)
    {
        SCOPED_TRACE("seam " + std::to_string(seam));
        const size_t at = static_cast<size_t>(seam) * noise.size();
        EXPECT_GT(Correlation(recording, rounds, lag, at - 512, 1024), 0.99);
    }
    EXPECT_GT(Correlation(recording, rounds, lag, 0, rounds.size()), 0.99);
}
