/*
 * Turns whole numbers into English text, picking ordinal endings by the last digits of the decimal
 * text and grouping thousands by streaming through a locale that is built once and then shared.
 */
#include "game/Extensions/ZdIntegerExtensions.h"

#include <sstream>

namespace {

class EnglishNumbers : public std::numpunct<char> {
protected:
    char do_thousands_sep() const override { return ','; }
    char do_decimal_point() const override { return '.'; }
    // The string holds one char whose value 3 is the group size, and the last size repeats, so
    // 1234567 splits as 1,234,567.
    std::string do_grouping() const override { return "\3"; }
};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

const std::locale& ZdIntegerExtensions::ci() {
    static const std::locale locale(std::locale::classic(), new EnglishNumbers());
    return locale;
}

std::string ZdIntegerExtensions::ToStringWithSuffix(int that) {
    const std::string text = std::to_string(that);
    // The teens come first: 111 also ends in "1" and would otherwise become "111st".
    if (EndsWith(text, "11") || EndsWith(text, "12") || EndsWith(text, "13")) return text + "th";
    if (EndsWith(text, "1")) return text + "st";
    if (EndsWith(text, "2")) return text + "nd";
    if (EndsWith(text, "3")) return text + "rd";
    return text + "th";
}

std::string ZdIntegerExtensions::ToDisplay(int that) {
    std::ostringstream out;
    out.imbue(ci());
    out << that;
    return out.str();
}
