#include "game/Extensions/ZdFloatExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Appends in the "00" number format: at least two digits, wider numbers in full, the sign before the digits.
void AppendTwoDigits(std::string& text, long long value) {
    // The HUD's clock shows three of these every frame: the common case without the formatter.
    if (value >= 0 && value < 100) {
        text += static_cast<char>('0' + value / 10);
        text += static_cast<char>('0' + value % 10);
        return;
    }
    char digits[32];
    std::snprintf(digits, sizeof digits, "%s%02lld", value < 0 ? "-" : "", std::llabs(value));
    text += digits;
}

// "mm:ss" of whole seconds.
std::string MinutesSeconds(long long seconds) {
    std::string text;
    AppendTwoDigits(text, seconds / 60);
    text += ':';
    AppendTwoDigits(text, seconds % 60);
    return text;
}

// Seconds as a whole number can hold: anything longer (or not a number) shows as the longest time there is.
float Representable(float seconds) {
    constexpr float kLimit = 1e15f;
    return std::isnan(seconds) ? 0.0f : std::clamp(seconds, -kLimit, kLimit);
}

}  // namespace

std::string ZdFloatExtensions::ToStringTime(float that) {
    that = Representable(that);
    const long long whole = static_cast<long long>(that);
    return MinutesSeconds(whole);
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
    std::string text = MinutesSeconds(whole);
    text += ':';
    AppendTwoDigits(text, units);
    return text;
}
