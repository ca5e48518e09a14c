#pragma once

#include <locale>
#include <string>

// Number texts as English shows them.
class ZdIntegerExtensions {
public:
    // 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 101st, 111th.
    static std::string ToStringWithSuffix(int that);
    // Digits grouped in threes by commas, no decimals: 1234567 gives "1,234,567".
    static std::string ToDisplay(int that);

private:
    // The number formatting of US English, made at first use.
    static const std::locale& ci();
};
