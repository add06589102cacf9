#include "platform/audio/AudioStream.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <sndfile.h>

namespace platform
{
namespace
{
AudioStream::Reader& ReaderOf(void* data)
{
    return *static_cast<AudioStream::Reader*>(data);
}

sf_count_t Length(void* data)
{
    return ReaderOf(data).Size;
}

sf_count_t Seek(sf_count_t offset, int whence, void* data)
{
    AudioStream::Reader& reader = ReaderOf(data);
    const sf_count_t base = whence == SEEK_CUR ? reader.At : whence == SEEK_END ? reader.Size : 0;
    reader.At = std::clamp<sf_count_t>(base + offset, 0, reader.Size);
    return reader.At;
}

sf_count_t Read(void* out, sf_count_t count, void* data)
{
    AudioStream::Reader& reader = ReaderOf(data);
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, reader.Size - reader.At);
    std::memcpy(out, reader.Data + reader.At, static_cast<size_t>(n));
    reader.At += n;
    return n;
}

sf_count_t Write(const void* /*in*/, sf_count_t /*count*/, void* /*data*/)
{
    return 0;
}

sf_count_t Tell(void* data)
{
    return ReaderOf(data).At;
}

SF_VIRTUAL_IO MemoryIo{Length, Seek, Read, Write, Tell};

SNDFILE* File(void* file)
{
    return static_cast<SNDFILE*>(file);
}
} // namespace

bool AudioStream::Inspect(std::string_view bytes, Layout& layout, std::string& error)
{
    Reader reader{bytes.data(), static_cast<int64_t>(bytes.size()), 0};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&MemoryIo, SFM_READ, &info, &reader);
    if (file == nullptr)
    {
        error = sf_strerror(nullptr);
        return false;
    }
    layout = {info.channels, info.samplerate, static_cast<int64_t>(info.frames)};
    sf_close(file);
    return true;
}

AudioStream::AudioStream(const AudioClip& clip) : _clip(clip)
{
    _decoded.resize(MaxBlockFrames * static_cast<size_t>(clip.Channels()));
    Open();
}

AudioStream::~AudioStream()
{
    Close();
}

void AudioStream::Open()
{
    _reader = {_clip.EncodedBytes().data(), static_cast<int64_t>(_clip.EncodedBytes().size()), 0};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&MemoryIo, SFM_READ, &info, &_reader);
    // The bytes were checked when the clip was made; a decoder that disagrees plays nothing.
    if (file != nullptr && (info.channels != _clip.Channels() || info.samplerate != _clip.SampleRate()))
    {
        sf_close(file);
        file = nullptr;
    }
    _file = file;
    _position = 0;
}

void AudioStream::Close()
{
    if (_file != nullptr)
        sf_close(File(_file));
    _file = nullptr;
}

void AudioStream::Rewind()
{
    if (_file != nullptr && sf_seek(File(_file), 0, SEEK_SET) == 0)
    {
        _position = 0;
        return;
    }
    Close();
    Open();
}

size_t AudioStream::Read(int16_t* out, size_t frames, bool loop)
{
    frames = std::min(frames, MaxBlockFrames);
    const size_t channels = static_cast<size_t>(_clip.Channels());
    size_t done = 0;
    // At most one start-over per block: a clip shorter than a block still loops, and a clip
    // that yields nothing cannot spin.
    for (int pass = 0; pass < 2 && done < frames && _file != nullptr; ++pass)
    {
        const size_t left = std::min(frames - done, _clip.Frames() - std::min(_position, _clip.Frames()));
        const sf_count_t read =
            left == 0 ? 0 : sf_readf_float(File(_file), _decoded.data(), static_cast<sf_count_t>(left));
        const size_t got = read > 0 ? static_cast<size_t>(read) : 0;
        for (size_t i = 0; i < got * channels; ++i)
            out[done * channels + i] = AudioClip::SampleOf(_decoded[i]);
        done += got;
        _position += got;
        if (loop && _position >= _clip.Frames())
            Rewind();
        if (done == frames || !loop)
            break;
    }
    return done;
}

} // namespace platform
