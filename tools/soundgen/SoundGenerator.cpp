// Writes the game's sound effects as 16-bit mono WAV files and its music as mono Ogg Vorbis files
// into the folder given on the command line. Everything is synthesised from code with a fixed-seed
// generator, and the Ogg stream has a fixed serial number, so every run writes the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <vorbis/vorbisenc.h>

namespace
{
constexpr int SampleRate = 44100;
// About 80 kbit/s for this music: a twelfth of its 16-bit samples, without audible loss.
constexpr float VorbisQuality = 0.5f;
constexpr long OggSerialNumber = 0x7477696e;
constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;

using Samples = std::vector<double>;

// A small fixed generator (xorshift64*): the same noise on every machine.
class Noise
{
public:
    explicit Noise(uint64_t seed) : _state(seed) {}
    // Uniform in [-1, 1].
    double Next()
    {
        _state ^= _state >> 12;
        _state ^= _state << 25;
        _state ^= _state >> 27;
        const uint64_t value = _state * 2685821657736338717ULL;
        return static_cast<double>(value >> 11) / static_cast<double>(1ULL << 52) - 1.0;
    }

private:
    uint64_t _state;
};

size_t FramesOf(double seconds)
{
    return static_cast<size_t>(std::lround(seconds * SampleRate));
}

double Frequency(int midiNote)
{
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// A one-pole low-pass filter.
class LowPass
{
public:
    explicit LowPass(double cutoffHz) { SetCutoff(cutoffHz); }
    void SetCutoff(double cutoffHz) { _a = 1.0 - std::exp(-TwoPi * cutoffHz / SampleRate); }
    double Process(double x)
    {
        _y += _a * (x - _y);
        return _y;
    }

private:
    double _a = 0.0;
    double _y = 0.0;
};

// A state-variable band-pass filter whose centre may move every sample.
class BandPass
{
public:
    double Process(double x, double centreHz, double damping)
    {
        const double f = 2.0 * std::sin(Pi * std::min(centreHz, SampleRate / 6.0) / SampleRate);
        const double high = x - _low - damping * _band;
        _band += f * high;
        _low += f * _band;
        return _band;
    }

private:
    double _low = 0.0;
    double _band = 0.0;
};

void Normalize(Samples& samples, double peak)
{
    double loudest = 0.0;
    for (const double s : samples)
        loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0)
        return;
    for (double& s : samples)
        s *= peak / loudest;
}

// Short fades at both ends, so no clip starts or stops with a click.
void Fade(Samples& samples, double seconds)
{
    const size_t frames = std::min(FramesOf(seconds), samples.size() / 2);
    for (size_t i = 0; i < frames; ++i)
    {
        const double gain = static_cast<double>(i) / static_cast<double>(frames);
        samples[i] *= gain;
        samples[samples.size() - 1 - i] *= gain;
    }
}

bool WriteBytes(const std::filesystem::path& path, const std::vector<char>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

bool WriteWav(const std::filesystem::path& path, const Samples& samples)
{
    std::vector<char> bytes;
    auto put = [&bytes](uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    auto text = [&bytes](const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    text("RIFF");
    put(36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(SampleRate, 4);
    put(SampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    text("data");
    put(dataBytes, 4);
    for (const double s : samples)
    {
        const long value = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        put(static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(value))), 2);
    }
    return WriteBytes(path, bytes);
}

// Mono Ogg Vorbis at VorbisQuality. Vorbis keeps the exact length, so a track ends where it was
// made to and the playlist's next one follows without a gap.
bool WriteVorbis(const std::filesystem::path& path, const Samples& samples)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, SampleRate, VorbisQuality) != 0)
    {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(OggSerialNumber));

    std::vector<char> bytes;
    ogg_page page;
    auto putPage = [&bytes, &page]
    {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    };
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    // The headers on pages of their own, as decoders expect.
    while (ogg_stream_flush(&stream, &page) != 0)
        putPage();
    auto drain = [&]
    {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    putPage();
            }
        }
    };
    constexpr size_t Chunk = 4096;
    for (size_t start = 0; start < samples.size(); start += Chunk)
    {
        const size_t n = std::min(Chunk, samples.size() - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i)
            buffer[0][i] = static_cast<float>(std::clamp(samples[start + i], -1.0, 1.0));
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0)
        putPage();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return WriteBytes(path, bytes);
}

// ---- Sound effects -------------------------------------------------------------------------

// A soft, short tock: a damped high tone over a tiny filtered tap.
Samples ButtonClick()
{
    Samples out(FramesOf(0.07));
    Noise noise(11);
    LowPass tap(3500.0);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SampleRate;
        out[i] = 0.8 * std::sin(TwoPi * 1350.0 * t) * std::exp(-t / 0.010) +
                 0.25 * std::sin(TwoPi * 2750.0 * t) * std::exp(-t / 0.005) +
                 0.5 * tap.Process(noise.Next()) * std::exp(-t / 0.002);
    }
    Fade(out, 0.002);
    Normalize(out, 0.6);
    return out;
}

// A bell: a few partials above the fundamental, the higher ones dying sooner.
void AddBell(Samples& out, double startSeconds, double frequency, double amplitude, double decaySeconds)
{
    struct Partial
    {
        double Ratio;
        double Level;
        double DecayFactor;
    };
    const Partial partials[] = {{1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {3.01, 0.12, 0.4}, {4.2, 0.06, 0.25}};
    const size_t start = FramesOf(startSeconds);
    for (size_t i = start; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i - start) / SampleRate;
        const double attack = std::min(1.0, t / 0.003);
        double value = 0.0;
        for (const Partial& p : partials)
            value += p.Level * std::sin(TwoPi * frequency * p.Ratio * t) *
                     std::exp(-t / (decaySeconds * p.DecayFactor));
        out[i] += amplitude * attack * value;
    }
}

// A rising major arpeggio of bells ending on the octave.
Samples MissionComplete()
{
    Samples out(FramesOf(1.8));
    const int notes[] = {84, 88, 91, 96}; // C6 E6 G6 C7
    for (int n = 0; n < 4; ++n)
        AddBell(out, 0.09 * n, Frequency(notes[n]), n == 3 ? 1.0 : 0.7, n == 3 ? 0.7 : 0.35);
    Fade(out, 0.003);
    Normalize(out, 0.8);
    return out;
}

// A soft square tone: the first odd harmonics only, so it rings without buzzing.
double SoftSquare(double phase)
{
    return std::sin(phase) + std::sin(3.0 * phase) / 3.0 + std::sin(5.0 * phase) / 5.0 +
           std::sin(7.0 * phase) / 7.0;
}

void AddCoin(Samples& out, double startSeconds, double low, double high, double amplitude)
{
    const size_t start = FramesOf(startSeconds);
    const double step = 0.065;
    for (size_t i = start; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i - start) / SampleRate;
        const double frequency = t < step ? low : high;
        const double envelope = t < step ? 1.0 : std::exp(-(t - step) / 0.12);
        out[i] += amplitude * std::min(1.0, t / 0.002) * envelope * SoftSquare(TwoPi * frequency * t);
    }
}

// Two coins dropping into the purse: the classic step up a fourth, twice.
Samples MissionClaim()
{
    Samples out(FramesOf(0.55));
    AddCoin(out, 0.0, Frequency(83), Frequency(88), 1.0);   // B5 to E6
    AddCoin(out, 0.11, Frequency(86), Frequency(91), 0.55); // D6 to G6
    Fade(out, 0.003);
    Normalize(out, 0.55);
    return out;
}

// A dull body blow: a falling low tone and a short muffled burst.
Samples Hit()
{
    Samples out(FramesOf(0.42));
    Noise noise(33);
    LowPass muffle(700.0);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SampleRate;
        const double frequency = 48.0 + 100.0 * std::exp(-t / 0.045);
        phase += TwoPi * frequency / SampleRate;
        const double body = std::tanh(1.8 * std::sin(phase)) * std::exp(-t / 0.11);
        const double burst = muffle.Process(noise.Next()) * std::exp(-t / 0.025);
        out[i] = body + 1.6 * burst;
    }
    Fade(out, 0.002);
    Normalize(out, 0.9);
    return out;
}

// A single bright ting with its upper fifth.
Samples CoinCollect()
{
    Samples out(FramesOf(0.4));
    AddBell(out, 0.0, Frequency(95), 0.8, 0.18);  // B6
    AddBell(out, 0.05, Frequency(100), 0.6, 0.2); // E7
    Fade(out, 0.002);
    Normalize(out, 0.6);
    return out;
}

// A shower of short high pings on a pentatonic scale.
Samples GemCollect()
{
    Samples out(FramesOf(0.7));
    Noise noise(55);
    const int scale[] = {96, 98, 100, 103, 105, 108}; // C7 D7 E7 G7 A7 C8
    for (int n = 0; n < 9; ++n)
    {
        const double start = 0.04 * n + 0.012 * (noise.Next() + 1.0);
        const int note = scale[(n * 2 + (noise.Next() > 0.0 ? 1 : 0)) % 6];
        AddBell(out, start, Frequency(note), 0.9 - 0.06 * n, 0.07);
    }
    Fade(out, 0.002);
    Normalize(out, 0.6);
    return out;
}

// A warm tone and its fifth gliding up an octave, with a gentle vibrato.
Samples Heal()
{
    const double length = 0.95;
    Samples out(FramesOf(length));
    double phaseRoot = 0.0;
    double phaseFifth = 0.0;
    LowPass warm(2200.0);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SampleRate;
        const double rise = std::min(1.0, t / 0.7);
        const double frequency = 220.0 * std::pow(2.0, rise * rise * (3.0 - 2.0 * rise));
        const double vibrato = 1.0 + 0.006 * std::sin(TwoPi * 5.5 * t) * std::min(1.0, t / 0.3);
        phaseRoot += TwoPi * frequency * vibrato / SampleRate;
        phaseFifth += TwoPi * frequency * 1.5 * vibrato / SampleRate;
        auto voice = [](double phase)
        { return std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase); };
        const double attack = std::min(1.0, t / 0.15);
        const double release = std::min(1.0, (length - t) / 0.3);
        out[i] = warm.Process((voice(phaseRoot) + 0.55 * voice(phaseFifth)) * attack * release);
    }
    AddBell(out, 0.62, Frequency(93), 0.12, 0.25); // a glint on top as it arrives
    Fade(out, 0.003);
    Normalize(out, 0.7);
    return out;
}

// A soft gulp: a rounded tone falling fast, then a smaller second one.
Samples Absorb()
{
    Samples out(FramesOf(0.38));
    auto gulp = [&out](double startSeconds, double from, double to, double lengthSeconds, double amplitude)
    {
        const size_t start = FramesOf(startSeconds);
        const size_t frames = FramesOf(lengthSeconds);
        double phase = 0.0;
        for (size_t i = 0; i < frames && start + i < out.size(); ++i)
        {
            const double t = static_cast<double>(i) / SampleRate;
            const double progress = t / lengthSeconds;
            const double frequency = to + (from - to) * std::exp(-progress * 4.0);
            phase += TwoPi * frequency / SampleRate;
            const double window = std::sin(Pi * progress);
            out[start + i] += amplitude * window * window * (std::sin(phase) + 0.2 * std::sin(2.0 * phase));
        }
    };
    gulp(0.0, 560.0, 150.0, 0.2, 1.0);
    gulp(0.15, 330.0, 120.0, 0.16, 0.55);
    Fade(out, 0.002);
    Normalize(out, 0.7);
    return out;
}

// Air moving past: noise through a band that sweeps up and back down, swelling and fading.
Samples Whoosh()
{
    const double length = 0.55;
    Samples out(FramesOf(length));
    Noise noise(77);
    BandPass band;
    // Two gentle low-passes take the hiss off the top, so it sounds like air rather than static.
    LowPass soften(2000.0);
    LowPass softer(2000.0);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / SampleRate;
        const double progress = t / length;
        const double centre = progress < 0.45 ? 250.0 * std::pow(7.0, progress / 0.45)
                                              : 1750.0 * std::pow(0.3, (progress - 0.45) / 0.55);
        const double swell = std::sin(Pi * std::pow(progress, 0.8));
        out[i] = softer.Process(soften.Process(band.Process(noise.Next(), centre, 0.7))) * swell * swell;
    }
    Fade(out, 0.003);
    Normalize(out, 0.7);
    return out;
}

// ---- Music ---------------------------------------------------------------------------------

struct Note
{
    double StartBeat;
    double Beats;
    int MidiNote;
};

// A looping piece: every note is written modulo the track's length, so tails that run past the end
// sound under its start and the track follows itself without a seam.
class Track
{
public:
    Track(double beatsPerMinute, int bars) : _beatSeconds(60.0 / beatsPerMinute), _bars(bars)
    {
        _samples.assign(FramesOf(bars * 4 * _beatSeconds), 0.0);
    }

    double BeatSeconds() const { return _beatSeconds; }
    int Bars() const { return _bars; }
    Samples& Output() { return _samples; }

    // Adds a sound of the given length in seconds, generated sample by sample from its own time.
    template <class Voice> void Add(double startBeat, double seconds, Voice&& voice)
    {
        const size_t start = FramesOf(startBeat * _beatSeconds);
        const size_t frames = FramesOf(seconds);
        for (size_t i = 0; i < frames; ++i)
            _samples[(start + i) % _samples.size()] += voice(static_cast<double>(i) / SampleRate);
    }

private:
    double _beatSeconds;
    int _bars;
    Samples _samples;
};

double Envelope(double t, double attack, double hold, double release)
{
    if (t < attack)
        return t / attack;
    if (t < attack + hold)
        return 1.0;
    return std::max(0.0, 1.0 - (t - attack - hold) / release);
}

void Pad(Track& track, double startBeat, double beats, const std::vector<int>& chord, double level)
{
    const double hold = beats * track.BeatSeconds();
    for (const int note : chord)
    {
        const double f = Frequency(note);
        track.Add(startBeat, hold + 0.6,
                  [=](double t)
                  {
                      const double shimmer = 1.0 + 0.002 * std::sin(TwoPi * 0.7 * t);
                      const double tone = std::sin(TwoPi * f * shimmer * t) +
                                          0.15 * std::sin(TwoPi * 2.0 * f * t) +
                                          0.05 * std::sin(TwoPi * 3.0 * f * t);
                      return level * Envelope(t, 0.35, hold - 0.35, 0.6) * tone;
                  });
    }
}

void Bass(Track& track, double startBeat, double beats, int note, double level)
{
    const double f = Frequency(note);
    const double length = beats * track.BeatSeconds();
    track.Add(startBeat, length + 0.05,
              [=](double t)
              {
                  const double tone =
                      std::tanh(1.3 * (std::sin(TwoPi * f * t) + 0.4 * std::sin(TwoPi * 2.0 * f * t)));
                  return level * std::min(1.0, t / 0.006) * std::exp(-t / 0.45) *
                         Envelope(t, 0.0, length, 0.05) * tone;
              });
}

// A plucked string (Karplus-Strong) with a fixed-seed excitation.
void Pluck(Track& track, double startBeat, int note, double level, uint64_t seed)
{
    const double f = Frequency(note);
    const size_t period = static_cast<size_t>(std::lround(SampleRate / f));
    std::vector<double> line(period);
    Noise noise(seed);
    for (double& v : line)
        v = noise.Next();
    const size_t frames = FramesOf(0.9);
    std::vector<double> sound(frames);
    for (size_t i = 0; i < frames; ++i)
    {
        const size_t at = i % period;
        const double next = line[(at + 1) % period];
        sound[i] = line[at];
        line[at] = 0.4985 * (line[at] + next);
    }
    LowPass soften(3000.0);
    track.Add(startBeat, 0.9,
              [&](double t)
              {
                  const size_t i = std::min(frames - 1, static_cast<size_t>(t * SampleRate));
                  return level * soften.Process(sound[i]);
              });
}

void Lead(Track& track, const Note& n, double level)
{
    if (n.MidiNote <= 0)
        return;
    const double f = Frequency(n.MidiNote);
    const double hold = n.Beats * track.BeatSeconds();
    double phase = 0.0;
    track.Add(n.StartBeat, hold + 0.25,
              [=](double t) mutable
              {
                  const double vibrato =
                      1.0 + 0.005 * std::sin(TwoPi * 5.0 * t) * std::min(1.0, std::max(0.0, t - 0.15) / 0.2);
                  phase += TwoPi * f * vibrato / SampleRate;
                  const double tone =
                      std::sin(phase) + 0.18 * std::sin(3.0 * phase) + 0.08 * std::sin(2.0 * phase);
                  return level * Envelope(t, 0.025, std::max(0.0, hold - 0.06), 0.25) * tone;
              });
}

// An electric-piano tone: a sine whose brightness (frequency modulation) fades as it rings.
void Keys(Track& track, double startBeat, int note, double level)
{
    const double f = Frequency(note);
    track.Add(startBeat, 1.4,
              [=](double t)
              {
                  const double index = 1.6 * std::exp(-t / 0.25);
                  const double tone = std::sin(TwoPi * f * t + index * std::sin(TwoPi * f * t));
                  return level * std::min(1.0, t / 0.004) * std::exp(-t / 0.55) * tone;
              });
}

void Kick(Track& track, double startBeat, double level)
{
    double phase = 0.0;
    track.Add(startBeat, 0.3,
              [=](double t) mutable
              {
                  phase += TwoPi * (50.0 + 110.0 * std::exp(-t / 0.03)) / SampleRate;
                  return level * std::exp(-t / 0.12) * std::sin(phase);
              });
}

void Snare(Track& track, double startBeat, double level, uint64_t seed)
{
    Noise noise(seed);
    BandPass band;
    track.Add(startBeat, 0.25,
              [=](double t) mutable
              {
                  const double rattle = band.Process(noise.Next(), 2500.0, 0.9) * std::exp(-t / 0.07);
                  const double body = 0.6 * std::sin(TwoPi * 190.0 * t) * std::exp(-t / 0.04);
                  return level * (rattle + body);
              });
}

void Hat(Track& track, double startBeat, double level, uint64_t seed)
{
    Noise noise(seed);
    double previous = 0.0;
    track.Add(startBeat, 0.06,
              [=](double t) mutable
              {
                  const double x = noise.Next();
                  const double high = x - previous; // a plain high-pass: differences only
                  previous = x;
                  return level * std::exp(-t / 0.018) * high;
              });
}

// A bright tune in C major at 120 beats a minute: four eight-bar sections over one progression.
Samples MusicOne()
{
    Track track(120.0, 32);
    struct Chord
    {
        double StartBeat;
        double Beats;
        int Root;
        std::vector<int> Tones;
    };
    const std::vector<Chord> progression = {
        {0, 4, 36, {60, 64, 67}},  {4, 4, 43, {59, 62, 67}},  {8, 4, 45, {60, 64, 69}},
        {12, 4, 41, {60, 65, 69}}, {16, 4, 36, {60, 64, 67}}, {20, 4, 43, {59, 62, 67}},
        {24, 2, 41, {60, 65, 69}}, {26, 2, 43, {59, 62, 67}}, {28, 4, 36, {60, 64, 67}},
    };
    const std::vector<Note> melodyA = {
        {0, 1, 76},    {1, 1, 79},      {2, 1.5, 84},  {3.5, 0.5, 83},  {4, 1, 79},  {5, 1, 74},  {6, 2, 79},
        {8, 1, 76},    {9, 1, 81},      {10, 1.5, 84}, {11.5, 0.5, 83}, {12, 1, 81}, {13, 1, 77}, {14, 2, 72},
        {16, 0.5, 76}, {16.5, 0.5, 77}, {17, 1, 79},   {18, 1, 84},     {19, 1, 79}, {20, 1, 83}, {21, 1, 81},
        {22, 2, 79},   {24, 1, 81},     {25, 1, 77},   {26, 1, 79},     {27, 1, 74}, {28, 3, 72},
    };
    const std::vector<Note> melodyB = {
        {0, 0.5, 84}, {0.5, 0.5, 83}, {1, 1, 79},    {2, 0.5, 76},    {2.5, 0.5, 79}, {3, 1, 84},
        {4, 1.5, 86}, {5.5, 0.5, 83}, {6, 2, 79},    {8, 0.5, 81},    {8.5, 0.5, 83}, {9, 1, 84},
        {10, 1, 88},  {11, 1, 84},    {12, 1.5, 81}, {13.5, 0.5, 79}, {14, 2, 77},    {16, 1, 76},
        {17, 1, 79},  {18, 1, 84},    {19, 0.5, 83}, {19.5, 0.5, 81}, {20, 2, 79},    {22, 1, 74},
        {23, 1, 79},  {24, 1, 77},    {25, 1, 81},   {26, 1, 79},     {27, 1, 83},    {28, 4, 84},
    };
    uint64_t seed = 1000;
    for (int section = 0; section < 4; ++section)
    {
        const double base = section * 32.0;
        for (const Chord& chord : progression)
        {
            Pad(track, base + chord.StartBeat, chord.Beats, chord.Tones, 0.05);
            for (double beat = 0; beat < chord.Beats; beat += 1.0)
                Bass(track, base + chord.StartBeat + beat, beat + 1.0 < chord.Beats ? 0.9 : 0.45, chord.Root,
                     0.22);
            if (section >= 1)
            {
                // Up and down the chord in eighths.
                const int pattern[] = {0, 1, 2, 1};
                for (int step = 0; step < static_cast<int>(chord.Beats * 2); ++step)
                    Pluck(track, base + chord.StartBeat + 0.5 * step,
                          chord.Tones[static_cast<size_t>(pattern[step % 4])] + 12, 0.09, ++seed);
            }
        }
        for (int beat = 0; beat < 32; ++beat)
        {
            const double at = base + beat;
            const bool lastBars = section == 3 && beat >= 28;
            if (section >= 1 && !lastBars)
            {
                if (beat % 2 == 0)
                    Kick(track, at, 0.5);
                else
                    Snare(track, at, 0.16, ++seed);
            }
            Hat(track, at + 0.5, section == 0 ? 0.05 : 0.08, ++seed);
        }
        if (section == 1 || section == 3)
            for (Note n : melodyA)
                Lead(track, {base + n.StartBeat, n.Beats, n.MidiNote}, 0.11);
        if (section == 2)
            for (Note n : melodyB)
                Lead(track, {base + n.StartBeat, n.Beats, n.MidiNote}, 0.11);
    }
    // A breath at the ends: the playlist may follow the track with another one.
    Fade(track.Output(), 0.01);
    Normalize(track.Output(), 0.5);
    return track.Output();
}

// A calmer tune in A minor at 96 beats a minute over four chords, with an electric piano.
Samples MusicTwo()
{
    Track track(96.0, 28);
    struct Chord
    {
        int Root;
        std::vector<int> Tones;
    };
    const Chord chords[] = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};
    const std::vector<Note> melodyA = {
        {0, 1.5, 76}, {1.5, 0.5, 74}, {2, 1, 72},  {3, 1, 69},  {4, 2, 72},  {6, 1, 77},  {7, 1, 76},
        {8, 1.5, 79}, {9.5, 0.5, 77}, {10, 1, 76}, {11, 1, 72}, {12, 3, 74}, {15, 1, 71},
    };
    const std::vector<Note> melodyB = {
        {0, 1, 81}, {1, 1, 79}, {2, 1, 76},  {3, 1, 79},  {4, 1.5, 77}, {5.5, 0.5, 76}, {6, 2, 72},
        {8, 1, 76}, {9, 1, 79}, {10, 1, 84}, {11, 1, 83}, {12, 2, 79},  {14, 1, 74},    {15, 1, 71},
    };
    uint64_t seed = 5000;
    for (int bar = 0; bar < track.Bars(); ++bar)
    {
        const Chord& chord = chords[bar % 4];
        const double base = bar * 4.0;
        // Syncopated chords: on one, the and of two, and four.
        for (const double beat : {0.0, 1.5, 3.0})
            for (const int tone : chord.Tones)
                Keys(track, base + beat, tone, 0.07);
        Bass(track, base, 1.4, chord.Root, 0.22);
        Bass(track, base + 1.5, 0.4, chord.Root, 0.16);
        Bass(track, base + 2.0, 1.8, chord.Root + 12, 0.18);
        const bool drums = bar >= 4 && bar < 26;
        if (drums)
        {
            Kick(track, base, 0.45);
            Kick(track, base + 2.5, 0.3);
            Snare(track, base + 1.0, 0.08, ++seed);
            Snare(track, base + 3.0, 0.08, ++seed);
        }
        for (int step = 0; step < 8; ++step)
            Hat(track, base + 0.5 * step, step % 2 == 1 ? 0.06 : 0.03, ++seed);
    }
    // Two tunes over the middle: bars 8 to 15 and 16 to 23, each phrase played twice.
    for (int phrase = 0; phrase < 4; ++phrase)
    {
        const std::vector<Note>& melody = phrase < 2 ? melodyA : melodyB;
        const double base = 32.0 + phrase * 16.0;
        for (Note n : melody)
            Lead(track, {base + n.StartBeat, n.Beats, n.MidiNote}, 0.1);
    }
    // A breath at the ends: the playlist may follow the track with another one.
    Fade(track.Output(), 0.01);
    Normalize(track.Output(), 0.5);
    return track.Output();
}

struct Sound
{
    const char* FileName;
    Samples (*Make)();
};

const Sound Sounds[] = {
    {"button_click.wav", ButtonClick},
    {"mission_complete.wav", MissionComplete},
    {"mission_claim.wav", MissionClaim},
    {"hit.wav", Hit},
    {"coin_collect.wav", CoinCollect},
    {"gem_collect.wav", GemCollect},
    {"heal.wav", Heal},
    {"absorb.wav", Absorb},
    {"whoosh.wav", Whoosh},
    {"music_1.ogg", MusicOne},
    {"music_2.ogg", MusicTwo},
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const Sound& sound : Sounds)
    {
        const std::filesystem::path path = folder / sound.FileName;
        const bool vorbis = path.extension() == ".ogg";
        if (!(vorbis ? WriteVorbis(path, sound.Make()) : WriteWav(path, sound.Make())))
        {
            std::fprintf(stderr, "soundgen: cannot write %s\n", (folder / sound.FileName).c_str());
            return 1;
        }
    }
    return 0;
}
