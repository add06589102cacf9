#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform
{

// A sound held in memory, shared by every player that plays it, so playing a clip never reads a
// file. Either decoded (16-bit samples, interleaved by channel, one or two) or encoded: the sound
// file's bytes as they are, decoded a block at a time while it plays (AudioStream), so a long
// track takes the memory of its compressed file rather than of its samples. Immutable once made.
class AudioClip
{
public:
    // A file longer than this is refused rather than held in memory.
    static constexpr double MaxLengthSeconds = 600.0;

    // Decodes a whole sound file (WAV, FLAC, Ogg Vorbis); nullptr with error set to "<path>: <why>".
    static std::shared_ptr<const AudioClip> Load(const std::string& path, std::string& error);
    // Reads a sound file's bytes, to be decoded while it plays; refused like Load.
    static std::shared_ptr<const AudioClip> LoadEncoded(const std::string& path, std::string& error);
    // An encoded clip of a sound file's bytes; nullptr with error set to "<name>: <why>" when they
    // are no sound file a clip can hold.
    static std::shared_ptr<const AudioClip> FromEncoded(std::string name, std::string bytes,
                                                        std::string& error);
    // A clip of the given samples; nullptr when channels is not 1 or 2, the rate is not positive or
    // the samples do not fill whole frames.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                        int channels, int sampleRate);
    // A decoded sample in -1..1 as a 16-bit one (full scale is 32768, clamped).
    static int16_t SampleOf(float value);

    const std::string& Name() const { return _name; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    size_t Frames() const { return _frames; }
    double LengthSeconds() const { return static_cast<double>(Frames()) / _sampleRate; }
    // Empty for an encoded clip.
    const std::vector<int16_t>& Samples() const { return _samples; }
    bool Encoded() const { return !_encoded.empty(); }
    // The sound file's bytes; empty for a decoded clip.
    const std::string& EncodedBytes() const { return _encoded; }

private:
    AudioClip(std::string name, std::vector<int16_t> samples, std::string encoded, size_t frames,
              int channels, int sampleRate)
        : _name(std::move(name)), _samples(std::move(samples)), _encoded(std::move(encoded)), _frames(frames),
          _channels(channels), _sampleRate(sampleRate)
    {
    }

    std::string _name;
    std::vector<int16_t> _samples;
    std::string _encoded;
    size_t _frames = 0;
    int _channels = 1;
    int _sampleRate = 44100;
};

// Decoded clips by file name. The transparent comparison finds a name without making a string.
using AudioClipBank = std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>;

} // namespace platform
