#include "engine/data/Json.h"

namespace engine {

namespace {

// "line L, column C" of the character at `at`.
std::string Position(std::string_view text, size_t at) {
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

// Where the text first nests deeper than the limit, as "line L, column C"; empty when it never does. Only
// brackets outside strings count; the parser judges everything else. Strings are skipped whole, and lines
// are counted only for the answer, since this runs over every file read.
std::string TooDeepAt(std::string_view text) {
    int depth = 0;
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '"') {
            // To the closing quote, past escaped characters.
            for (++i; i < size && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > kJsonMaxDepth) return Position(text, i);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string* error) noexcept {
    try {
        if (const std::string at = TooDeepAt(text); !at.empty()) {
            if (error) *error = "nesting deeper than " + std::to_string(kJsonMaxDepth) + " levels at " + at;
            return false;
        }
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

std::string WriteJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
