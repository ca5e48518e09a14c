#include "engine/data/Json.h"

namespace engine {

namespace {

// Where the text first nests deeper than the limit, as "line L, column C"; empty when it never does. Only
// brackets outside strings count; the parser judges everything else.
std::string TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kJsonMaxDepth)
                return "line " + std::to_string(line) + ", column " + std::to_string(i - lineStart + 1);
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
