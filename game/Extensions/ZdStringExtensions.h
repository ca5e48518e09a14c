#pragma once

#include <string>

#include "engine/core/Maths.h"

// Text helpers: HTML colours, capitalisation and word spacing.
class ZdStringExtensions {
public:
    // "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" or a colour name ("red", "grey", ...); transparent black
    // (0, 0, 0, 0) when the text is not a colour.
    static engine::Vec4 ToColor(const std::string& that);
    // The first character upper-cased; empty stays empty.
    static std::string ToCapitalize(const std::string& that);
    // A space between a lower-case letter and a directly following upper-case one: "LevelComplete" gives
    // "Level Complete".
    static std::string AddSpacesToSentence(const std::string& that);
    // "LevelComplete" gives "levelComplete".
    static std::string ToCamelCase(const std::string& that);
    // "LevelComplete" gives "Level complete".
    static std::string EnumToString(const std::string& that);
};
