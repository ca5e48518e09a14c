#include "game/Extensions/ZdFloatExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Writes `value` at `out` in the "00" number format (at least two digits, wider numbers in full, the sign
// before the digits) and returns where it ends; a field takes at most kFieldSize characters.
constexpr size_t kFieldSize = 24;
char* TwoDigits(char* out, long long value) {
    // The HUD's clock shows three of these every frame: the common case without the formatter.
    if (value >= 0 && value < 100) {
        out[0] = static_cast<char>('0' + value / 10);
        out[1] = static_cast<char>('0' + value % 10);
        return out + 2;
    }
    const int written = std::snprintf(out, kFieldSize, "%s%02lld", value < 0 ? "-" : "", std::llabs(value));
    return out + written;
}

// Writes "mm:ss" of whole seconds at `out` and returns where it ends.
char* MinutesSeconds(char* out, long long seconds) {
    out = TwoDigits(out, seconds / 60);
    *out++ = ':';
    return TwoDigits(out, seconds % 60);
}

// Seconds as a whole number can hold: anything longer (or not a number) shows as the longest time there is.
float Representable(float seconds) {
    constexpr float kLimit = 1e15f;
    return std::isnan(seconds) ? 0.0f : std::clamp(seconds, -kLimit, kLimit);
}

}  // namespace

std::string ZdFloatExtensions::ToStringTime(float that) {
    that = Representable(that);
    char text[2 * kFieldSize + 1];
    return {text, MinutesSeconds(text, static_cast<long long>(that))};
}

std::string ZdFloatExtensions::ToStringTime(float that, int nbDecimals) {
    that = Representable(that);
    long long whole = static_cast<long long>(that);
    const float scale = std::pow(10.0f, static_cast<float>(nbDecimals));
    const float fraction = std::fmod(that, 1.0f);
    // rint rounds halves to the even neighbour in the default rounding mode.
    long long units = static_cast<long long>(std::rint(fraction * scale));
    // 59.996 s with hundredths rounds to 100 hundredths: that is the next whole second, not "59:100".
    const long long full = static_cast<long long>(std::llround(scale));
    if (units >= full || units <= -full) {
        whole += units > 0 ? 1 : -1;
        units += units > 0 ? -full : full;
    }
    char text[3 * kFieldSize + 2];
    char* end = MinutesSeconds(text, whole);
    *end++ = ':';
    return {text, TwoDigits(end, units)};
}
