#pragma once

#include <string_view>

namespace engine {

// The languages a device can report.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Hindi, Hungarian, Icelandic, Indonesian, Italian, Japanese,
    Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak,
    Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional,
    Unknown,
};

// The language of a POSIX locale name such as "fr_FR.UTF-8", "pt_BR", "zh_TW" or "C".
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
std::string_view SystemLanguageName(SystemLanguage language);

}  // namespace engine
