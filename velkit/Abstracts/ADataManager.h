#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Json.h"

// The one gateway to persisted values: every key is stored as _prefix + key + _version, booleans as the
// integers 1 and 0, and structured values as compact JSON text. It keeps nothing in memory: every get reads
// the preferences store.
class ADataManager {
public:
    ADataManager() = delete;

    static std::string GetKey(const std::string& key);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Deletes every key of the store, also keys written by others; without `forceDeletion`, nothing.
    static void DeleteAll(bool forceDeletion = false);
    static void ForceSave();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static void SetBool(const std::string& key, bool value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& value = "");
    static void SetString(const std::string& key, const std::string& value);

    // T read from the stored JSON text, or from `value` when the key is absent. The store lives in a file
    // that a user or a crash can damage: text that does not read as T is logged as an error and T is read
    // from `value` instead (T's empty value when that fails too). A JSON null gives T's empty value.
    template <class T>
    static T GetObject(const std::string& key, const std::string& value = "{}") {
        const std::string stored = GetString(key, value);
        T result{};
        if (Parse(stored, result, key)) return result;
        result = T{};
        if (stored != value) Parse(value, result, key);
        return result;
    }
    template <class T>
    static void SetObject(const std::string& key, const T& value) {
        SetString(key, engine::ToJsonText(value));
    }

    template <class T>
    static std::vector<T> GetArray(const std::string& key, const std::string& value = "[]") {
        return GetObject<std::vector<T>>(key, value);
    }
    template <class T>
    static void SetArray(const std::string& key, const std::vector<T>& value) {
        SetObject(key, value);
    }

    // A dictionary is stored as a JSON array of [key, value] pairs, so keys of any type keep their type.
    template <class K, class V>
    static std::map<K, V> GetDictionary(const std::string& key, const std::string& value = "[]") {
        const auto pairs = GetObject<std::vector<std::pair<K, V>>>(key, value);
        return std::map<K, V>(pairs.begin(), pairs.end());
    }
    template <class K, class V>
    static void SetDictionary(const std::string& key, const std::map<K, V>& value) {
        SetObject(key, std::vector<std::pair<K, V>>(value.begin(), value.end()));
    }

private:
    static inline const int _version = 1;
    static inline const std::string _prefix = "";

    template <class T>
    static bool Parse(const std::string& text, T& out, const std::string& key) {
        engine::Json json;
        std::string error;
        if (!engine::ParseJson(text, json, &error)) {
            ReportUnreadable(key, error);
            return false;
        }
        if (json.is_null()) {
            out = T{};
            return true;
        }
        if (!engine::FromJson(json, out, &error)) {
            ReportUnreadable(key, error);
            return false;
        }
        return true;
    }
    static void ReportUnreadable(const std::string& key, const std::string& error);
};
