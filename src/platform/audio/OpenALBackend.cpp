#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform
{
namespace
{
// An encoded clip plays from a queue of this many buffers of StreamBlockFrames each, refilled
// every frame: about 0.75 s of sound, so a frame that comes late does not run it dry.
constexpr size_t StreamBuffers = 4;
constexpr size_t StreamBlockFrames = AudioStream::MaxBlockFrames;

class OpenALBackend final : public AudioBackend
{
public:
    OpenALBackend(ALCdevice* device, ALCcontext* context) : _device(device), _context(context)
    {
        if (alcIsExtensionPresent(_device, "ALC_SOFT_device_clock"))
            _getInteger64 =
                reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(_device, "alcGetInteger64vSOFT"));
        // Players are not placed in space: every voice sits on the listener and is heard as mixed.
        alDistanceModel(AL_NONE);
        _buffers.reserve(64);
        _sources.reserve(64);
        _streams.reserve(64);
        _block.resize(StreamBlockFrames * 2);
    }

    ~OpenALBackend() override
    {
        for (const ALuint source : _sources)
        {
            if (source != 0)
                alDeleteSources(1, &source);
        }
        for (const Streaming& stream : _streams)
        {
            if (stream.Buffers[0] != 0)
                alDeleteBuffers(static_cast<ALsizei>(stream.Buffers.size()), stream.Buffers.data());
        }
        for (const auto& [clip, buffer] : _buffers)
            alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
        alcCloseDevice(_device);
    }

    const char* Name() const override { return "openal"; }

    bool Prepare(const AudioClip& clip) override
    {
        // An encoded clip is decoded into a voice's own queue while it plays.
        if (clip.Encoded() || _buffers.count(&clip) != 0)
            return true;
        ALuint buffer = 0;
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     clip.Samples().data(), static_cast<ALsizei>(clip.Samples().size() * sizeof(int16_t)),
                     clip.SampleRate());
        if (const ALenum failure = alGetError(); failure != AL_NO_ERROR)
        {
            Log::Warning("Audio: the clip " + clip.Name() + " cannot be given to the device (OpenAL error " +
                         std::to_string(failure) + ")");
            alDeleteBuffers(1, &buffer);
            return false;
        }
        _buffers.emplace(&clip, buffer);
        return true;
    }

    int CreateVoice() override
    {
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            return -1;
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        for (size_t i = 0; i < _sources.size(); ++i)
        {
            if (_sources[i] == 0)
            {
                _sources[i] = source;
                return static_cast<int>(i);
            }
        }
        _sources.push_back(source);
        _streams.emplace_back();
        return static_cast<int>(_sources.size() - 1);
    }
    void DestroyVoice(int voice) override
    {
        if (!Valid(voice))
            return;
        ALuint& source = _sources[static_cast<size_t>(voice)];
        alSourceStop(source);
        alDeleteSources(1, &source);
        source = 0;
        Streaming& stream = _streams[static_cast<size_t>(voice)];
        stream.Active = false;
        stream.Decoder.reset();
    }

    void Start(int voice, const AudioClip& clip, float gain, float pitch, bool loop) override
    {
        const auto buffer = _buffers.find(&clip);
        if (!Valid(voice) || (!clip.Encoded() && buffer == _buffers.end()))
            return;
        const ALuint source = _sources[static_cast<size_t>(voice)];
        Streaming& stream = _streams[static_cast<size_t>(voice)];
        alSourceStop(source);
        stream.Active = false;
        alSourcef(source, AL_GAIN, gain);
        alSourcef(source, AL_PITCH, pitch);
        if (clip.Encoded())
        {
            // Stopped, a source lets go of its buffer or its whole queue.
            alSourcei(source, AL_BUFFER, 0);
            if (!StartStream(stream, clip, loop))
                return;
            alSourcei(source, AL_LOOPING, AL_FALSE);
            for (const ALuint queued : stream.Buffers)
            {
                if (!Fill(stream, queued))
                    break;
                alSourceQueueBuffers(source, 1, &queued);
            }
        }
        else
        {
            alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer->second));
            alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        }
        alSourcePlay(source);
    }
    void SetGain(int voice, float gain) override
    {
        if (Valid(voice))
            alSourcef(_sources[static_cast<size_t>(voice)], AL_GAIN, gain);
    }
    void Stop(int voice) override
    {
        if (!Valid(voice))
            return;
        alSourceStop(_sources[static_cast<size_t>(voice)]);
        _streams[static_cast<size_t>(voice)].Active = false;
    }
    bool Playing(int voice) const override
    {
        if (!Valid(voice))
            return false;
        ALint state = AL_STOPPED;
        alGetSourcei(_sources[static_cast<size_t>(voice)], AL_SOURCE_STATE, &state);
        // A stream that ran dry while frames stalled still has the rest of its clip to play.
        const Streaming& stream = _streams[static_cast<size_t>(voice)];
        return state == AL_PLAYING || (stream.Active && !stream.Ended);
    }

    // Refills the queues of the voices that play encoded clips with what they have played.
    void Advance(double /*seconds*/) override
    {
        for (size_t voice = 0; voice < _streams.size(); ++voice)
        {
            Streaming& stream = _streams[voice];
            if (stream.Active)
                Refill(_sources[voice], stream);
        }
    }
    double ClockSeconds() const override
    {
        if (_getInteger64 == nullptr)
            return 0.0;
        ALCint64SOFT nanoseconds = 0;
        _getInteger64(_device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
        return static_cast<double>(nanoseconds) * 1e-9;
    }

private:
    // What a voice playing an encoded clip keeps: its decoder and its queue of buffers.
    struct Streaming
    {
        std::unique_ptr<AudioStream> Decoder;
        std::array<ALuint, StreamBuffers> Buffers{};
        bool Loop = false;
        bool Active = false; // started and not stopped
        bool Ended = false;  // the decoder gave the clip's last frame
    };

    // Points the voice's decoder at the clip's start; the buffers are made on its first stream.
    bool StartStream(Streaming& stream, const AudioClip& clip, bool loop)
    {
        if (stream.Buffers[0] == 0)
        {
            alGetError();
            alGenBuffers(static_cast<ALsizei>(stream.Buffers.size()), stream.Buffers.data());
            if (alGetError() != AL_NO_ERROR)
            {
                stream.Buffers.fill(0);
                Log::Warning("Audio: no buffers for the clip " + clip.Name() + " to play from");
                return false;
            }
        }
        if (stream.Decoder != nullptr && &stream.Decoder->Clip() == &clip)
            stream.Decoder->Rewind();
        else
            stream.Decoder = std::make_unique<AudioStream>(clip);
        if (!stream.Decoder->Valid())
        {
            Log::Warning("Audio: the clip " + clip.Name() + " does not decode; it is not played");
            stream.Decoder.reset();
            return false;
        }
        stream.Loop = loop;
        stream.Ended = false;
        stream.Active = true;
        return true;
    }

    // Decodes the next block into the buffer; false once the clip has ended.
    bool Fill(Streaming& stream, ALuint buffer)
    {
        if (stream.Ended)
            return false;
        const AudioClip& clip = stream.Decoder->Clip();
        const size_t frames = stream.Decoder->Read(_block.data(), StreamBlockFrames, stream.Loop);
        if (frames < StreamBlockFrames)
            stream.Ended = !stream.Loop || frames == 0;
        if (frames == 0)
            return false;
        alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, _block.data(),
                     static_cast<ALsizei>(frames * static_cast<size_t>(clip.Channels()) * sizeof(int16_t)),
                     clip.SampleRate());
        return true;
    }

    void Refill(ALuint source, Streaming& stream)
    {
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0; --processed)
        {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            if (Fill(stream, buffer))
                alSourceQueueBuffers(source, 1, &buffer);
        }
        ALint state = AL_STOPPED;
        ALint queued = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        // Ran dry while no frame came (a stall, a paused loop): it goes on from where it was.
        if (state == AL_STOPPED && queued > 0)
            alSourcePlay(source);
        else if (state == AL_STOPPED && stream.Ended)
            stream.Active = false;
    }

    bool Valid(int voice) const
    {
        return voice >= 0 && static_cast<size_t>(voice) < _sources.size() &&
               _sources[static_cast<size_t>(voice)] != 0;
    }

    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    LPALCGETINTEGER64VSOFT _getInteger64 = nullptr;
    std::vector<ALuint> _sources; // 0: a voice given back
    std::unordered_map<const AudioClip*, ALuint> _buffers;
    std::vector<Streaming> _streams; // by voice, beside _sources
    std::vector<int16_t> _block;     // one decoded block, on its way into a buffer
};
} // namespace

std::unique_ptr<AudioBackend> MakeOpenALBackend(std::string& error)
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr)
    {
        error = "no OpenAL device opens";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE)
    {
        error = "the OpenAL device gives no context (error " + std::to_string(alcGetError(device)) + ")";
        if (context != nullptr)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenALBackend>(device, context);
}

} // namespace platform
