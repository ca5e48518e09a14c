// Synthesises the game's sound effects as 16-bit mono WAV files.
//
//     kartrace_sounds OUTDIR            writes every clip into OUTDIR
//     kartrace_sounds --check DIR       exits 1 when a clip in DIR differs from what this program makes
//
// Everything is computed from fixed numbers and a fixed-seed generator, so two runs write the same bytes.
// The clips are meant to be heard often: soft waveforms, short tails, no harsh highs, moderate levels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../common/GeneratedFiles.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

// A small fixed generator (xorshift64*): the same noise on every machine.
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double Next() {  // uniform in [-1, 1)
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        const uint64_t v = state_ * 0x2545F4914F6CDD1Dull;
        return static_cast<double>(v >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }

private:
    uint64_t state_;
};

int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Waveforms of a phase in cycles; band-limited enough for the pitches used here.
enum class Wave { Sine, Soft, Triangle, Organ, Reed };

double Shape(Wave wave, double phase) {
    const double x = 2 * kPi * phase;
    switch (wave) {
        case Wave::Sine: return std::sin(x);
        case Wave::Soft: return 0.8 * std::sin(x) + 0.15 * std::sin(2 * x) + 0.05 * std::sin(3 * x);
        case Wave::Triangle:
            return (8 / (kPi * kPi)) * (std::sin(x) - std::sin(3 * x) / 9 + std::sin(5 * x) / 25 - std::sin(7 * x) / 49);
        case Wave::Organ: return 0.6 * std::sin(x) + 0.25 * std::sin(2 * x) + 0.1 * std::sin(4 * x) + 0.05 * std::sin(6 * x);
        case Wave::Reed:
            return 0.55 * std::sin(x) + 0.25 * std::sin(3 * x) + 0.12 * std::sin(5 * x) + 0.08 * std::sin(7 * x);
    }
    return 0;
}

// Attack, then an exponential decay towards silence, with a short release at the very end.
double Envelope(double t, double length, double attack, double decay) {
    if (t < 0 || t >= length) return 0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double d = decay > 0 ? std::exp(-std::max(0.0, t - attack) / decay) : 1.0;
    const double release = std::min(0.01, length * 0.2);
    const double r = std::min(1.0, (length - t) / release);
    return a * d * r;
}

struct Note {
    double start;      // seconds
    double length;     // seconds
    double hz;         // start pitch
    double endHz = 0;  // end pitch of a glide; 0 keeps the pitch
    double gain = 1;
    Wave wave = Wave::Soft;
    double attack = 0.005;
    double decay = 0.2;
    double vibratoHz = 0;
    double vibratoDepth = 0;  // in semitones
};

void Ensure(Buffer& out, size_t n) {
    if (out.size() < n) out.resize(n, 0.0);
}

void AddNote(Buffer& out, const Note& n) {
    const int first = Samples(n.start);
    const int count = Samples(n.length);
    Ensure(out, static_cast<size_t>(first + count));
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double k = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
        // Glides are exponential, so they sound even across the range.
        double hz = n.endHz > 0 ? n.hz * std::pow(n.endHz / n.hz, k) : n.hz;
        if (n.vibratoHz > 0) hz *= std::pow(2.0, n.vibratoDepth * std::sin(2 * kPi * n.vibratoHz * t) / 12.0);
        phase += hz / kRate;
        phase -= std::floor(phase);
        out[static_cast<size_t>(first + i)] += n.gain * Envelope(t, n.length, n.attack, n.decay) * Shape(n.wave, phase);
    }
}

// A struck bell: two-operator FM whose brightness fades faster than its loudness.
void AddBell(Buffer& out, double start, double length, double hz, double gain, double ratio = 3.5, double index = 2.0) {
    const int first = Samples(start);
    const int count = Samples(length);
    Ensure(out, static_cast<size_t>(first + count));
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double idx = index * std::exp(-t / (length * 0.25));
        const double mod = idx * std::sin(2 * kPi * hz * ratio * t);
        out[static_cast<size_t>(first + i)] +=
            gain * Envelope(t, length, 0.002, length * 0.35) * std::sin(2 * kPi * hz * t + mod);
    }
}

// Noise through a one-pole low-pass whose cut-off glides from `fromHz` to `toHz`, optionally high-passed.
void AddNoise(Buffer& out, double start, double length, double fromHz, double toHz, double gain, double attack,
              double decay, uint64_t seed, double highPassHz = 0) {
    const int first = Samples(start);
    const int count = Samples(length);
    Ensure(out, static_cast<size_t>(first + count));
    Noise noise(seed);
    double low = 0, prevLow = 0, high = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double k = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
        const double cut = fromHz * std::pow(toHz / fromHz, k);
        const double a = 1 - std::exp(-2 * kPi * cut / kRate);
        low += a * (noise.Next() - low);
        double s = low;
        if (highPassHz > 0) {
            const double rc = 1.0 / (2 * kPi * highPassHz);
            const double alpha = rc / (rc + 1.0 / kRate);
            high = alpha * (high + low - prevLow);
            prevLow = low;
            s = high;
        }
        out[static_cast<size_t>(first + i)] += gain * Envelope(t, length, attack, decay) * s;
    }
}

// A soft room: a few feedback echoes, quiet, to round the dry tones off.
void AddRoom(Buffer& out, double seconds, double amount) {
    const int tail = Samples(seconds);
    const size_t dry = out.size();
    out.resize(dry + static_cast<size_t>(tail), 0.0);
    const int delays[] = {Samples(0.031), Samples(0.047), Samples(0.071)};
    for (int d : delays) {
        for (size_t i = static_cast<size_t>(d); i < out.size(); ++i) out[i] += amount * 0.5 * out[i - static_cast<size_t>(d)];
    }
}

// Removes any offset, softens the edges and scales the loudest sample to `peak`.
void Finish(Buffer& b, double peak) {
    double mean = 0;
    for (double s : b) mean += s;
    mean /= static_cast<double>(std::max<size_t>(1, b.size()));
    for (double& s : b) s -= mean;
    const int edge = std::min<int>(Samples(0.003), static_cast<int>(b.size() / 2));
    for (int i = 0; i < edge; ++i) {
        const double g = static_cast<double>(i) / edge;
        b[static_cast<size_t>(i)] *= g;
        b[b.size() - 1 - static_cast<size_t>(i)] *= g;
    }
    double max = 0;
    for (double s : b) max = std::max(max, std::fabs(s));
    if (max > 0)
        for (double& s : b) s = std::tanh(1.2 * s * peak / max) / std::tanh(1.2);
}

// ---------------------------------------------------------------------------------------------- the clips

Buffer IntroRace() {  // a short rising fanfare before the countdown
    Buffer b;
    const int notes[] = {-9, -5, -2, 3};  // C5 E5 G5 C6 relative to A4
    for (int i = 0; i < 4; ++i)
        AddNote(b, {.start = i * 0.14, .length = i == 3 ? 0.9 : 0.2, .hz = NoteHz(notes[i]), .gain = 0.6,
                    .wave = Wave::Reed, .attack = 0.01, .decay = i == 3 ? 0.4 : 0.15});
    AddNote(b, {.start = 0.42, .length = 0.9, .hz = NoteHz(-21), .gain = 0.4, .wave = Wave::Soft, .attack = 0.02, .decay = 0.4});
    AddRoom(b, 0.25, 0.5);
    Finish(b, 0.7);
    return b;
}

Buffer FinishChime() {  // crossing the line: a bright two-note chime
    Buffer b;
    AddBell(b, 0.0, 0.8, NoteHz(7), 0.6, 2.0, 1.5);
    AddBell(b, 0.12, 1.0, NoteHz(14), 0.5, 2.0, 1.5);
    AddNote(b, {.start = 0.12, .length = 0.9, .hz = NoteHz(2), .gain = 0.3, .wave = Wave::Sine, .attack = 0.01, .decay = 0.35});
    AddRoom(b, 0.2, 0.4);
    Finish(b, 0.7);
    return b;
}

Buffer WinRace() {  // a major arpeggio that lands on a held chord
    Buffer b;
    const int run[] = {-9, -5, -2, 3, 7, 10};
    for (int i = 0; i < 6; ++i)
        AddNote(b, {.start = i * 0.09, .length = 0.25, .hz = NoteHz(run[i]), .gain = 0.45, .wave = Wave::Triangle,
                    .attack = 0.005, .decay = 0.12});
    for (int s : {3, 7, 10, 15})
        AddNote(b, {.start = 0.6, .length = 1.3, .hz = NoteHz(s), .gain = 0.3, .wave = Wave::Organ, .attack = 0.03,
                    .decay = 0.7, .vibratoHz = 5, .vibratoDepth = 0.08});
    AddBell(b, 0.6, 1.2, NoteHz(15), 0.25, 2.0, 1.0);
    AddRoom(b, 0.3, 0.5);
    Finish(b, 0.72);
    return b;
}

Buffer Falling() {  // a slide whistle down into the drop
    Buffer b;
    AddNote(b, {.start = 0, .length = 0.9, .hz = NoteHz(10), .endHz = NoteHz(-17), .gain = 0.6, .wave = Wave::Sine,
                .attack = 0.02, .decay = 0.8, .vibratoHz = 7, .vibratoDepth = 0.3});
    AddNoise(b, 0, 0.9, 3000, 400, 0.15, 0.05, 0.5, 11);
    Finish(b, 0.5);
    return b;
}

Buffer Boost() {  // a whoosh rising under a bright tone
    Buffer b;
    AddNoise(b, 0, 0.6, 500, 5000, 0.8, 0.08, 0.25, 21, 200);
    AddNote(b, {.start = 0, .length = 0.55, .hz = NoteHz(-12), .endHz = NoteHz(5), .gain = 0.35, .wave = Wave::Soft,
                .attack = 0.03, .decay = 0.25});
    Finish(b, 0.65);
    return b;
}

Buffer Jump() {  // a quick springy rise
    Buffer b;
    AddNote(b, {.start = 0, .length = 0.28, .hz = NoteHz(-14), .endHz = NoteHz(2), .gain = 0.7, .wave = Wave::Triangle,
                .attack = 0.004, .decay = 0.12, .vibratoHz = 18, .vibratoDepth = 0.4});
    Finish(b, 0.6);
    return b;
}

Buffer Punch1() {  // a soft thump
    Buffer b;
    AddNote(b, {.start = 0, .length = 0.22, .hz = 160, .endHz = 55, .gain = 0.9, .wave = Wave::Sine, .attack = 0.002,
                .decay = 0.07});
    AddNoise(b, 0, 0.08, 2500, 600, 0.45, 0.001, 0.025, 31);
    Finish(b, 0.7);
    return b;
}

Buffer ImpactRock() {  // a heavy knock with a crumbly tail
    Buffer b;
    AddNote(b, {.start = 0, .length = 0.35, .hz = 110, .endHz = 40, .gain = 0.8, .wave = Wave::Sine, .attack = 0.002,
                .decay = 0.1});
    AddNoise(b, 0, 0.4, 1800, 300, 0.6, 0.001, 0.09, 41);
    for (int i = 0; i < 5; ++i) AddNoise(b, 0.05 + i * 0.045, 0.05, 1200, 700, 0.25 - i * 0.04, 0.001, 0.015, 42 + i);
    Finish(b, 0.7);
    return b;
}

// Monsters: a low, growling voice (a reed glide with a slow wobble over rumbling noise), one per look.
Buffer MonsterRoar(double hz, double endHz, double wobbleHz, uint64_t seed) {
    Buffer b;
    AddNote(b, {.start = 0, .length = 0.75, .hz = hz, .endHz = endHz, .gain = 0.55, .wave = Wave::Reed, .attack = 0.06,
                .decay = 0.35, .vibratoHz = wobbleHz, .vibratoDepth = 0.8});
    AddNote(b, {.start = 0.02, .length = 0.7, .hz = hz * 1.5, .endHz = endHz * 1.5, .gain = 0.2, .wave = Wave::Organ,
                .attack = 0.08, .decay = 0.3, .vibratoHz = wobbleHz * 1.3, .vibratoDepth = 0.6});
    AddNoise(b, 0, 0.8, 500, 150, 0.35, 0.05, 0.35, seed);
    AddRoom(b, 0.15, 0.3);
    Finish(b, 0.6);
    return b;
}

Buffer CrateCrash() {  // a wooden crate knocked over: a hollow knock and splintering clatter
    Buffer b;
    AddNote(b, {.start = 0, .length = 0.18, .hz = 220, .endHz = 120, .gain = 0.6, .wave = Wave::Triangle, .attack = 0.001,
                .decay = 0.06});
    for (int i = 0; i < 6; ++i)
        AddNoise(b, 0.02 + i * 0.04, 0.06, 2500 - i * 200, 900, 0.3 - i * 0.03, 0.001, 0.02, 61 + i, 400);
    Finish(b, 0.6);
    return b;
}

Buffer Teleport() {  // a shimmering sweep up
    Buffer b;
    for (int v = 0; v < 3; ++v)
        AddNote(b, {.start = v * 0.03, .length = 0.65, .hz = NoteHz(-12 + v * 7), .endHz = NoteHz(12 + v * 7),
                    .gain = 0.3, .wave = Wave::Sine, .attack = 0.05, .decay = 0.4, .vibratoHz = 11, .vibratoDepth = 0.5});
    AddNoise(b, 0, 0.6, 2000, 7000, 0.12, 0.1, 0.3, 51, 1500);
    AddRoom(b, 0.2, 0.5);
    Finish(b, 0.55);
    return b;
}

Buffer Countdown(int step) {  // 3, 2, 1: the same soft beep, a step higher each time
    Buffer b;
    const double hz = NoteHz(-9 + (3 - step) * 2);
    AddNote(b, {.start = 0, .length = 0.3, .hz = hz, .gain = 0.6, .wave = Wave::Soft, .attack = 0.004, .decay = 0.14});
    AddNote(b, {.start = 0, .length = 0.3, .hz = hz * 2, .gain = 0.15, .wave = Wave::Sine, .attack = 0.004, .decay = 0.08});
    Finish(b, 0.6);
    return b;
}

Buffer Go() {  // the start: a brighter, longer chord an octave up
    Buffer b;
    for (int s : {3, 7, 10})
        AddNote(b, {.start = 0, .length = 0.7, .hz = NoteHz(s), .gain = 0.4, .wave = Wave::Soft, .attack = 0.004,
                    .decay = 0.35});
    AddBell(b, 0, 0.7, NoteHz(15), 0.2, 2.0, 1.0);
    Finish(b, 0.7);
    return b;
}

Buffer Blip(double hz, double length, double endHz, Wave wave) {  // menu clicks
    Buffer b;
    AddNote(b, {.start = 0, .length = length, .hz = hz, .endHz = endHz, .gain = 0.6, .wave = wave, .attack = 0.002,
                .decay = length * 0.35});
    Finish(b, 0.45);
    return b;
}

Buffer Select11() {  // a double blip
    Buffer b;
    AddNote(b, {.start = 0, .length = 0.07, .hz = NoteHz(5), .gain = 0.6, .wave = Wave::Triangle, .attack = 0.002, .decay = 0.03});
    AddNote(b, {.start = 0.08, .length = 0.09, .hz = NoteHz(10), .gain = 0.6, .wave = Wave::Triangle, .attack = 0.002, .decay = 0.04});
    Finish(b, 0.45);
    return b;
}

Buffer SelectKart() {  // a warm two-note confirm
    Buffer b;
    AddNote(b, {.start = 0, .length = 0.16, .hz = NoteHz(-2), .gain = 0.55, .wave = Wave::Organ, .attack = 0.004, .decay = 0.08});
    AddNote(b, {.start = 0.1, .length = 0.3, .hz = NoteHz(3), .gain = 0.55, .wave = Wave::Organ, .attack = 0.004, .decay = 0.14});
    AddRoom(b, 0.12, 0.35);
    Finish(b, 0.5);
    return b;
}

Buffer MagicUI() {  // a sparkle of bells
    Buffer b;
    const int run[] = {10, 14, 17, 22, 26};
    for (int i = 0; i < 5; ++i) AddBell(b, i * 0.06, 0.6, NoteHz(run[i] - 5), 0.3, 2.0, 0.7);
    AddRoom(b, 0.25, 0.5);
    Finish(b, 0.5);
    return b;
}

// A driver's call: three notes in the driver's own voice and rhythm.
struct Voice {
    const char* name;
    int notes[3];
    double step;
    Wave wave;
    double vibrato;
};

constexpr Voice kVoices[] = {
    {"Blaze", {-2, 5, 10}, 0.09, Wave::Organ, 0.15},    {"Bolt", {3, 3, 10}, 0.07, Wave::Triangle, 0.0},
    {"Comet", {10, 7, 15}, 0.11, Wave::Sine, 0.25},    {"Dash", {0, 4, 7}, 0.06, Wave::Soft, 0.0},
    {"Fizz", {12, 17, 14}, 0.08, Wave::Triangle, 0.4}, {"Nitro", {-7, -2, 5}, 0.1, Wave::Organ, 0.1},
    {"Turbo", {-5, 2, -1}, 0.09, Wave::Reed, 0.0},     {"Zippy", {7, 12, 19}, 0.05, Wave::Sine, 0.3},
};

Buffer KartCall(const Voice& v) {
    Buffer b;
    for (int i = 0; i < 3; ++i) {
        const bool last = i == 2;
        AddNote(b, {.start = i * v.step, .length = last ? 0.35 : v.step * 1.2, .hz = NoteHz(v.notes[i]),
                    .endHz = last ? NoteHz(v.notes[i]) * 1.03 : 0, .gain = 0.55, .wave = v.wave, .attack = 0.006,
                    .decay = last ? 0.15 : v.step * 0.6, .vibratoHz = 6, .vibratoDepth = v.vibrato});
    }
    AddRoom(b, 0.12, 0.35);
    Finish(b, 0.55);
    return b;
}

// The kart's engine, one second that loops without a seam: every partial and the firing pulse are whole
// numbers of cycles per second, and the noise is cross-faded into its own start. The game raises its pitch
// with the speed, so the base note is low and mellow.
Buffer KartEngine() {
    const int loop = kRate;
    const int fade = Samples(0.1);
    Buffer b(static_cast<size_t>(loop), 0.0);
    for (int i = 0; i < loop; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double pulse = 0.75 + 0.25 * std::sin(2 * kPi * 25 * t);
        double s = 0.5 * std::sin(2 * kPi * 50 * t) + 0.3 * std::sin(2 * kPi * 100 * t + 0.5) +
                   0.15 * std::sin(2 * kPi * 150 * t + 1.1) + 0.08 * std::sin(2 * kPi * 200 * t + 2.0);
        b[static_cast<size_t>(i)] = pulse * s;
    }
    Buffer grit;
    AddNoise(grit, 0, static_cast<double>(loop + fade) / kRate, 350, 350, 0.25, 0, 0, 61);
    for (int i = 0; i < loop; ++i) {
        double n = grit[static_cast<size_t>(i)];
        if (i < fade) {
            const double g = static_cast<double>(i) / fade;
            n = g * n + (1 - g) * grit[static_cast<size_t>(loop + i)];
        }
        b[static_cast<size_t>(i)] += n;
    }
    // Scale without the edge fades of Finish: a loop has no edges.
    double max = 0;
    for (double s : b) max = std::max(max, std::fabs(s));
    for (double& s : b) s = 0.45 * s / max;
    return b;
}

struct Clip {
    std::string name;
    std::function<Buffer()> make;
};

std::vector<Clip> AllClips() {
    std::vector<Clip> clips = {
        {"IntroRace", IntroRace},
        {"Finish", FinishChime},
        {"WinRace", WinRace},
        {"Falling", Falling},
        {"Boost", Boost},
        {"Jump", Jump},
        {"Punch1", Punch1},
        {"ImpactRock", ImpactRock},
        {"Teleport", Teleport},
        {"MonsterRoar", [] { return MonsterRoar(NoteHz(-33), NoteHz(-38), 7, 71); }},
        {"MonsterHowl", [] { return MonsterRoar(NoteHz(-26), NoteHz(-21), 5, 72); }},
        {"CrateCrash", CrateCrash},
        {"Countdown3", [] { return Countdown(3); }},
        {"Countdown2", [] { return Countdown(2); }},
        {"Countdown1", [] { return Countdown(1); }},
        {"GO", Go},
        {"Select1", [] { return Blip(NoteHz(3), 0.09, NoteHz(5), Wave::Triangle); }},
        {"Select2", [] { return Blip(NoteHz(8), 0.08, NoteHz(3), Wave::Soft); }},
        {"Select11", Select11},
        {"SelectKart", SelectKart},
        {"MagicUI", MagicUI},
        {"KartEngine", KartEngine},
    };
    for (const Voice& v : kVoices) clips.push_back({v.name, [&v] { return KartCall(v); }});
    return clips;
}

std::vector<uint8_t> EncodeWav(const Buffer& b) {
    std::vector<uint8_t> out;
    out.reserve(44 + b.size() * 2);
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(b.size() * 2);
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (double s : b) {
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        put16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out;
}

// Same header and no sample more than one step apart (a different libm may round a sine differently).
bool SameClip(const std::string& a, const std::string& b) {
    if (a.size() != b.size() || a.size() < 44 || std::memcmp(a.data(), b.data(), 44) != 0) return false;
    for (size_t i = 44; i + 1 < a.size(); i += 2) {
        const int16_t x = static_cast<int16_t>(static_cast<uint8_t>(a[i]) | (static_cast<uint8_t>(a[i + 1]) << 8));
        const int16_t y = static_cast<int16_t>(static_cast<uint8_t>(b[i]) | (static_cast<uint8_t>(b[i + 1]) << 8));
        if (std::abs(x - y) > 1) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    return tools::GeneratorMain(argc, argv, {"DIR"}, [](const auto& dirs, tools::GeneratedFiles& files) {
        for (const Clip& clip : AllClips()) {
            const std::vector<uint8_t> wav = EncodeWav(clip.make());
            files.Bytes(dirs[0] / (clip.name + ".wav"), std::string(wav.begin(), wav.end()), SameClip);
            if (!files.checking())
                std::printf("%-12s %6.2f s\n", clip.name.c_str(), static_cast<double>(wav.size() - 44) / 2 / kRate);
        }
    });
}
