/*
 * Turns a POSIX locale name into a language value, and a language value into its English name. The
 * locale is cut at its encoding or modifier and split into language and region, then the language
 * code is looked up in a constant table. Chinese is handled apart, because there the region or
 * script picks the variant.
 */
#include "engine/device/SystemLanguage.h"

#include <array>
#include <utility>

namespace engine {
namespace {

using L = SystemLanguage;
// Several codes may share a value: the older "iw" and "in" stand beside "he" and "id". Chinese has
// no entry, as SystemLanguageFromLocale answers "zh" before it searches here.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", L::Afrikaans},  {"ar", L::Arabic},     {"eu", L::Basque},        {"be", L::Belarusian},
    {"bg", L::Bulgarian},  {"ca", L::Catalan},    {"cs", L::Czech},         {"da", L::Danish},
    {"nl", L::Dutch},      {"en", L::English},    {"et", L::Estonian},      {"fo", L::Faroese},
    {"fi", L::Finnish},    {"fr", L::French},     {"de", L::German},        {"el", L::Greek},
    {"he", L::Hebrew},     {"iw", L::Hebrew},     {"hi", L::Hindi},         {"hu", L::Hungarian},
    {"is", L::Icelandic},  {"id", L::Indonesian}, {"in", L::Indonesian},    {"it", L::Italian},
    {"ja", L::Japanese},   {"ko", L::Korean},     {"lv", L::Latvian},       {"lt", L::Lithuanian},
    {"no", L::Norwegian},  {"nb", L::Norwegian},  {"nn", L::Norwegian},     {"pl", L::Polish},
    {"pt", L::Portuguese}, {"ro", L::Romanian},   {"ru", L::Russian},       {"sh", L::SerboCroatian},
    {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak},
    {"sl", L::Slovenian},  {"es", L::Spanish},    {"sv", L::Swedish},       {"th", L::Thai},
    {"tr", L::Turkish},    {"uk", L::Ukrainian},  {"vi", L::Vietnamese},
};

// Indexed by the enum's value, so the order must match SystemLanguage exactly. Unknown must stay
// the last enumerator, as it sets the size; a name left out would still compile and shift the ones
// after it.
constexpr std::array<std::string_view, static_cast<size_t>(L::Unknown) + 1> kNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
    "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hindi", "Hungarian",
    "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai",
    "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Unknown",
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Drop the encoding and modifier: "sr_RS.UTF-8@latin" -> "sr_RS".
    locale = locale.substr(0, locale.find_first_of(".@"));
    // The cut can leave nothing: ".UTF-8" arrives here empty and counts as English.
    if (locale.empty() || locale == "C" || locale == "POSIX") return L::English;
    const size_t separator = locale.find_first_of("_-");
    const std::string_view language = locale.substr(0, separator);
    // "pt_BR" gives "pt" and "BR"; "fr" has no separator, so the whole name is the language and
    // the region is empty.
    const std::string_view region = separator == std::string_view::npos ? "" : locale.substr(separator + 1);
    if (EqualsIgnoringCase(language, "zh")) {
        for (std::string_view traditional : {"TW", "HK", "MO", "Hant"})
            if (EqualsIgnoringCase(region, traditional)) return L::ChineseTraditional;
        for (std::string_view simplified : {"CN", "SG", "Hans"})
            if (EqualsIgnoringCase(region, simplified)) return L::ChineseSimplified;
        // A bare "zh" or another region does not settle the script, so the general value is
        // returned.
        return L::Chinese;
    }
    for (const auto& [code, value] : kCodes)
        if (EqualsIgnoringCase(language, code)) return value;
    return L::Unknown;
}

// The value must be one of the enumerators, as it indexes the table directly.
std::string_view SystemLanguageName(SystemLanguage language) { return kNames[static_cast<size_t>(language)]; }

}  // namespace engine
