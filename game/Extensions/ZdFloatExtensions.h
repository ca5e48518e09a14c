#pragma once

#include <string>

// Time texts of a time in seconds, as the race HUD and the result rows show them.
class ZdFloatExtensions {
public:
    // "mm:ss" of whole minutes and seconds; the fraction is dropped.
    static std::string ToStringTime(float that);
    // "mm:ss:ff": minutes, seconds and the fraction of the second rounded (halves to even) to units of
    // 10^-nbDecimals. A fraction that rounds up to a whole second is carried into the seconds.
    static std::string ToStringTime(float that, int nbDecimals);
};
