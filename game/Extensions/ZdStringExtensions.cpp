/*
 * Parses colour texts and reshapes identifiers for display. Colours starting with '#' go through
 * the hex parser and others through a table of names, and both routes end in transparent black on
 * failure. The case conversions build on one another: AddSpacesToSentence marks the word
 * boundaries, then ToCamelCase joins the words again while EnumToString keeps the spaces.
 */
#include "game/Extensions/ZdStringExtensions.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

// The cast to unsigned char is needed because the C case functions are undefined for negative
// values other than EOF, which a plain char above 127 can be.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Expects the digits without the '#'. `out` is written only on success, so a bad digit halfway
// through leaves no partial colour.
bool ParseHex(std::string_view digits, engine::Vec4& out) {
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 1, so the forms with three or six digits, which never reach the fourth
    // channel, come out opaque.
    engine::Vec4 color(0.0f, 0.0f, 0.0f, 1.0f);
    for (size_t c = 0; c < channels; ++c) {
        int value = 0;
        if (shortForm) {
            const int d = HexDigit(digits[c]);
            if (d < 0) return false;
            // A short digit counts as if written twice: d * 16 + d is d * 17, so "f" gives 255 and
            // "8" gives 136, the same as "88".
            value = d * 17;
        } else {
            const int hi = HexDigit(digits[2 * c]), lo = HexDigit(digits[2 * c + 1]);
            if (hi < 0 || lo < 0) return false;
            value = hi * 16 + lo;
        }
        color[static_cast<int>(c)] = static_cast<float>(value) / 255.0f;
    }
    out = color;
    return true;
}

}  // namespace

engine::Vec4 ZdStringExtensions::ToColor(const std::string& that) {
    engine::Vec4 color(0.0f);
    if (!that.empty() && that[0] == '#') {
        // A lone "#" leaves zero digits, which the length check refuses.
        if (ParseHex(std::string_view(that).substr(1), color)) return color;
        return engine::Vec4(0.0f);
    }
    // The names must stay in lower case, because the text is lowered before the comparison: "Red"
    // matches, while " red" with a space does not.
    static const std::pair<const char*, engine::Vec4> kNames[] = {
        {"red", {1, 0, 0, 1}},           {"cyan", {0, 1, 1, 1}},       {"blue", {0, 0, 1, 1}},
        {"darkblue", {0, 0, 0.627f, 1}}, {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
        {"purple", {0.502f, 0, 0.502f, 1}}, {"yellow", {1, 1, 0, 1}}, {"lime", {0, 1, 0, 1}},
        {"fuchsia", {1, 0, 1, 1}},       {"white", {1, 1, 1, 1}},      {"silver", {0.753f, 0.753f, 0.753f, 1}},
        {"grey", {0.502f, 0.502f, 0.502f, 1}}, {"gray", {0.502f, 0.502f, 0.502f, 1}}, {"black", {0, 0, 0, 1}},
        {"orange", {1, 0.647f, 0, 1}},   {"brown", {0.647f, 0.165f, 0.165f, 1}}, {"maroon", {0.502f, 0, 0, 1}},
        {"green", {0, 0.502f, 0, 1}},    {"olive", {0.502f, 0.502f, 0, 1}}, {"navy", {0, 0, 0.502f, 1}},
        {"teal", {0, 0.502f, 0.502f, 1}}, {"aqua", {0, 1, 1, 1}},      {"magenta", {1, 0, 1, 1}},
    };
    std::string lower = that;
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    for (const auto& [name, value] : kNames)
        if (lower == name) return value;
    return engine::Vec4(0.0f);
}

std::string ZdStringExtensions::ToCapitalize(const std::string& that) {
    if (that.empty()) return "";
    std::string result = that;
    result[0] = Upper(result[0]);
    return result;
}

std::string ZdStringExtensions::AddSpacesToSentence(const std::string& that) {
    static const std::regex kBoundary("([a-z])([A-Z])");
    // Only a lower-case letter followed by an upper-case one is split, so a run of capitals stays
    // together: "HUDLevel" is unchanged.
    return std::regex_replace(that, kBoundary, "$1 $2");
}

std::string ZdStringExtensions::ToCamelCase(const std::string& that) {
    if (that.empty()) return "";
    std::istringstream words(AddSpacesToSentence(that));
    std::string result;
    // Spaces already in the text also separate words. Two in a row yield an empty word, which
    // ToCapitalize returns as empty, so no gap is left.
    for (std::string word; std::getline(words, word, ' ');) result += ToCapitalize(word);
    // A text of nothing but spaces leaves no words, hence the check before the first character is
    // touched.
    if (!result.empty()) result[0] = Lower(result[0]);
    return result;
}

std::string ZdStringExtensions::EnumToString(const std::string& that) {
    if (that.empty()) return "";
    // The spaces must go in before the lowering, since the boundaries are found by case. Lowered
    // first, "LevelComplete" would end as "Levelcomplete".
    std::string result = AddSpacesToSentence(that);
    std::transform(result.begin(), result.end(), result.begin(), Lower);
    return ToCapitalize(result);
}
