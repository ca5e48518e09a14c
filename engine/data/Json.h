#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

// The engine's JSON value: members keep the order they were written in. Include this header rather than
// nlohmann's directly, so every file sees the number and vector conversions below.
namespace engine {

using Json = nlohmann::ordered_json;

// The double whose shortest text is the float's shortest text, so 0.1f is written "0.1". Falls back to the
// exact value in the rare case where that double would not read back as the same float.
inline double FloatToJsonNumber(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    const auto parsed = std::from_chars(text, written.ptr, shortest);
    if (parsed.ec != std::errc() || static_cast<float>(shortest) != value) return static_cast<double>(value);
    return shortest;
}

// Containers nest at most this deep in text that ParseJson reads: the code that walks values recurses.
inline constexpr int kJsonMaxDepth = 128;

// Parses JSON text; on failure returns false and, when asked, the reader's message with the line and
// column at fault (also for nesting deeper than kJsonMaxDepth). Never throws.
bool ParseJson(std::string_view text, Json& out, std::string* error = nullptr) noexcept;

// Empties a value read by ParseJson from its leaves up, before it is dropped. The library's own clean-up
// first gathers every container's items into a list of its own (an allocation per array or object); emptied
// this way, no container has items left to gather.
void ReleaseJson(Json& json) noexcept;

// Compact text by default, indented with `indent` spaces when it is 0 or more. Invalid UTF-8 in strings is
// replaced rather than thrown.
std::string WriteJson(const Json& value, int indent = -1);

// Reads `json` into `out`; on a type mismatch returns false with the reader's message. Never throws.
template <class T>
bool FromJson(const Json& json, T& out, std::string* error = nullptr) noexcept {
    try {
        json.get_to(out);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

// Parses `text` and reads it into `out`; false (with the message) on bad text or a type mismatch.
template <class T>
bool ReadJson(std::string_view text, T& out, std::string* error = nullptr) noexcept {
    Json json;
    const bool read = ParseJson(text, json, error) && FromJson(json, out, error);
    ReleaseJson(json);
    return read;
}

template <class T>
std::string ToJsonText(const T& value, int indent = -1) {
    return WriteJson(Json(value), indent);
}

}  // namespace engine

namespace nlohmann {

// Floats are written as floats: the shortest text that reads back as the same float.
template <>
struct adl_serializer<float> {
    template <class BasicJson>
    static void to_json(BasicJson& json, float value) {
        json = engine::FloatToJsonNumber(value);
    }
    template <class BasicJson>
    static void from_json(const BasicJson& json, float& value) {
        value = static_cast<float>(json.template get<double>());
    }
};

// An empty optional is null.
template <class T>
struct adl_serializer<std::optional<T>> {
    template <class BasicJson>
    static void to_json(BasicJson& json, const std::optional<T>& value) {
        if (value)
            json = *value;
        else
            json = nullptr;
    }
    template <class BasicJson>
    static void from_json(const BasicJson& json, std::optional<T>& value) {
        if (json.is_null())
            value.reset();
        else
            value = json.template get<T>();
    }
};

// Vectors and rotations are arrays: [x, y], [x, y, z], [x, y, z, w].
template <glm::length_t N>
struct adl_serializer<glm::vec<N, float, glm::defaultp>> {
    using Vec = glm::vec<N, float, glm::defaultp>;
    template <class BasicJson>
    static void to_json(BasicJson& json, const Vec& value) {
        json = BasicJson::array();
        for (glm::length_t i = 0; i < N; ++i) json.push_back(value[i]);
    }
    template <class BasicJson>
    static void from_json(const BasicJson& json, Vec& value) {
        if (!json.is_array() || json.size() != static_cast<size_t>(N))
            throw detail::type_error::create(302, "expected an array of " + std::to_string(N) + " numbers", &json);
        for (glm::length_t i = 0; i < N; ++i) value[i] = json[static_cast<size_t>(i)].template get<float>();
    }
};

template <>
struct adl_serializer<glm::quat> {
    template <class BasicJson>
    static void to_json(BasicJson& json, const glm::quat& value) {
        json = BasicJson::array({value.x, value.y, value.z, value.w});
    }
    template <class BasicJson>
    static void from_json(const BasicJson& json, glm::quat& value) {
        if (!json.is_array() || json.size() != 4)
            throw detail::type_error::create(302, "expected an array of 4 numbers [x, y, z, w]", &json);
        value = glm::quat(json[3].template get<float>(), json[0].template get<float>(), json[1].template get<float>(),
                          json[2].template get<float>());
    }
};

}  // namespace nlohmann
