#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioStream.h"
#include "platform/storage/DurableFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sndfile.h>

namespace platform
{
namespace
{
// Why a sound file's layout cannot be held as a clip; "" when it can.
std::string Refusal(const SF_INFO& info)
{
    if (info.channels != 1 && info.channels != 2)
        return std::to_string(info.channels) + " channels; a clip has one or two";
    if (info.samplerate <= 0 || info.frames <= 0)
        return "no sound in it";
    if (static_cast<double>(info.frames) / info.samplerate > AudioClip::MaxLengthSeconds)
        return "longer than " + std::to_string(static_cast<int>(AudioClip::MaxLengthSeconds)) + " s";
    return "";
}
} // namespace

int16_t AudioClip::SampleOf(float value)
{
    return static_cast<int16_t>(std::lround(std::clamp(value * 32768.0f, -32768.0f, 32767.0f)));
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path, std::string& error)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
    {
        error = path + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    std::shared_ptr<const AudioClip> clip;
    if (const std::string refusal = Refusal(info); !refusal.empty())
        error = path + ": " + refusal;
    else
    {
        // Read as floats in -1..1 and scaled here: every format, floating-point ones included, comes
        // out at full scale (16-bit samples unchanged).
        std::vector<float> decoded(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
        const sf_count_t read = sf_readf_float(file, decoded.data(), info.frames);
        std::vector<int16_t> samples(decoded.size());
        std::transform(decoded.begin(), decoded.end(), samples.begin(), SampleOf);
        if (read != info.frames)
            error = path + ": the file ends early (" + std::to_string(read) + " of " +
                    std::to_string(info.frames) + " frames)";
        else
            clip = FromSamples(std::filesystem::path(path).filename().string(), std::move(samples),
                               info.channels, info.samplerate);
    }
    sf_close(file);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::LoadEncoded(const std::string& path, std::string& error)
{
    std::optional<std::string> bytes = DurableFile::Read(path);
    if (!bytes)
    {
        error = path + ": cannot be opened";
        return nullptr;
    }
    std::shared_ptr<const AudioClip> clip =
        FromEncoded(std::filesystem::path(path).filename().string(), std::move(*bytes), error);
    if (clip == nullptr)
        error = path + error.substr(error.find(':'));
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromEncoded(std::string name, std::string bytes,
                                                        std::string& error)
{
    // Opened once through the decoder a device plays it with, for its layout.
    AudioStream::Layout layout;
    if (!AudioStream::Inspect(bytes, layout, error))
    {
        error = name + ": " + error;
        return nullptr;
    }
    SF_INFO info{};
    info.channels = layout.Channels;
    info.samplerate = layout.SampleRate;
    info.frames = layout.Frames;
    if (const std::string refusal = Refusal(info); !refusal.empty())
    {
        error = name + ": " + refusal;
        return nullptr;
    }
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), {}, std::move(bytes),
                                                          static_cast<size_t>(layout.Frames), layout.Channels,
                                                          layout.SampleRate));
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                        int channels, int sampleRate)
{
    if ((channels != 1 && channels != 2) || sampleRate <= 0 ||
        samples.size() % static_cast<size_t>(channels) != 0)
        return nullptr;
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), std::move(samples), {}, frames, channels, sampleRate));
}

} // namespace platform
