#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonFields.h"

// Reads and writes a bare JSON array of records by wrapping it in a record with one member, "data".
class JsonUtilityArray {
public:
    template <class T>
    struct ObjectJson {
        std::vector<T> data;
        static constexpr auto Fields() { return std::make_tuple(engine::Field("data", &ObjectJson::data)); }
    };

    // The records of the JSON array `str`; an empty array (and an error) when the text does not read.
    template <class T>
    static std::vector<T> FromJson(const std::string& str) {
        ObjectJson<T> wrapper;
        std::string error;
        if (!engine::ReadJson("{\"data\":" + str + "}", wrapper, &error)) {
            engine::Log::Error("JsonUtilityArray: cannot read the array: " + error);
            return {};
        }
        return wrapper.data;
    }

    // The JSON array text of `data`: the wrapper's text without its first 8 characters ({"data":) and its
    // last (}).
    template <class T>
    static std::string ToJson(const std::vector<T>& data) {
        const std::string text = engine::ToJsonText(ObjectJson<T>{data});
        return text.substr(8, text.size() - 9);
    }
};
