#include "engine/data/Json.h"

namespace engine {

bool ParseJson(std::string_view text, Json& out, std::string* error) noexcept {
    try {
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
