#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{

class AudioClip;

// Decodes an encoded clip from its bytes in memory a block at a time: what a device plays a long
// track from. Reads no file. Opening allocates the decoder; reading allocates nothing.
class AudioStream
{
public:
    // Frames one Read decodes at most.
    static constexpr size_t MaxBlockFrames = 8192;

    struct Layout
    {
        int Channels = 0;
        int SampleRate = 0;
        int64_t Frames = 0;
    };
    // The layout of a sound file's bytes; false with error set when the decoder cannot open them.
    static bool Inspect(std::string_view bytes, Layout& layout, std::string& error);

    // The clip must be encoded and outlive the stream; Valid tells whether its bytes opened.
    explicit AudioStream(const AudioClip& clip);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    bool Valid() const { return _file != nullptr; }
    const AudioClip& Clip() const { return _clip; }
    // Decodes up to frames (at most MaxBlockFrames) interleaved frames into out. At the clip's end
    // a looping read goes on from its start in the same block, so the loop has no seam; else it
    // returns fewer frames, and 0 once the end was reached.
    size_t Read(int16_t* out, size_t frames, bool loop);
    // Back to the clip's start.
    void Rewind();
    // Frames from the clip's start of the next one Read gives.
    size_t Position() const { return _position; }

    // The bytes being read and where; public for the decoder's callbacks.
    struct Reader
    {
        const char* Data = nullptr;
        int64_t Size = 0;
        int64_t At = 0;
    };

private:
    void Open();
    void Close();

    const AudioClip& _clip;
    Reader _reader;
    void* _file = nullptr; // SNDFILE
    size_t _position = 0;
    std::vector<float> _decoded; // one block, interleaved
};

} // namespace platform
