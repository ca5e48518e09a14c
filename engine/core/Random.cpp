/*
 * Draws all random values from one shared four-word state, which NextU64 advances and the other
 * draws build on. Seeding replaces the whole state, and Restart puts back the initial words. Since
 * every draw moves the same state, adding or removing one shifts all that follow.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ResetRegistry.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

constexpr uint64_t kInitialState[4] = {0x1234567890ABCDEFull, 0x0FEDCBA987654321ull, 0xA5A5A5A55A5A5A5Aull,
                                       0x0123456789ABCDEFull};

uint64_t* Random::State() {
    static uint64_t s[4] = {kInitialState[0], kInitialState[1], kInitialState[2], kInitialState[3]};
    return s;
}

void Random::Restart() { std::copy(kInitialState, kInitialState + 4, State()); }

namespace {
// Runs during static initialisation, so the runtime's reset also restarts the generator.
const bool reset [[maybe_unused]] = ResetRegistry::Add(&Random::Restart);
}  // namespace

void Random::InitState(uint64_t seed) {
    uint64_t x = seed;
    uint64_t* s = State();
    // Spreads one seed over four words. The mixer maps different inputs to different outputs, so
    // the state cannot become all zero, where the generator would stick, even for seed 0.
    for (int i = 0; i < 4; ++i) s[i] = SplitMix(x);
}

uint64_t Random::NextU64() {
    uint64_t* s = State();
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    const bool reversed = max < min;
    // Works in 64 bits because the span of two ints can exceed an int. Range(2, 5) has span 3 and
    // gives 2 to 4; Range(5, 2) also has span 3 but gives 3 to 5.
    const int64_t lo = reversed ? max : min;
    const int64_t span = reversed ? int64_t(min) - max : int64_t(max) - min;
    const int64_t offset = static_cast<int64_t>(NextU64() % static_cast<uint64_t>(span));
    // A reversed range excludes its lower end instead.
    return static_cast<int>(reversed ? lo + 1 + offset : lo + offset);
}

float Random::value() {
    // 24 random bits over [0, 2^24], so both 0 and 1 can come out.
    return static_cast<float>(NextU64() % 16777217ull) / 16777216.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        const glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        // Points in the cube but outside the sphere are redrawn, which keeps the spread even; the
        // number of draws used therefore varies from call to call.
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        const glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y <= 1.f) return p;
    }
}

std::string Random::UuidV4() {
    uint8_t b[16];
    const uint64_t hi = NextU64(), lo = NextU64();
    for (int i = 0; i < 8; ++i) {
        b[i] = static_cast<uint8_t>(hi >> (8 * i));
        b[8 + i] = static_cast<uint8_t>(lo >> (8 * i));
    }
    // Sets the version and variant bits and leaves the rest random: 0xFF becomes 0x4F here and
    // 0xBF in byte 8.
    b[6] = (b[6] & 0x0F) | 0x40;
    b[8] = (b[8] & 0x3F) | 0x80;
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Hyphens before these bytes give groups of 8, 4, 4, 4 and 12 digits, 36 characters in
        // all.
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(hex[b[i] >> 4]);
        out.push_back(hex[b[i] & 15]);
    }
    return out;
}

}  // namespace engine
