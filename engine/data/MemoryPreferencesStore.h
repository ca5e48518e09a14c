/*
 * Holds each preference as a variant under its string key in a hash map. The three typed setters
 * go through Set, so a key has one value of one kind at a time; Find, Set and ForEach let another
 * store load and write out values of whatever kind.
 */
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <variant>

#include "engine/data/PreferencesStore.h"

namespace engine {

using PreferenceValue = std::variant<int32_t, float, std::string>;

// Preferences kept in memory only: the store of tests, and the values behind the SQLite store.
class MemoryPreferencesStore final : public PreferencesStore {
public:
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;

    void SetInt(std::string_view key, int32_t value) override { Set(key, value); }
    void SetFloat(std::string_view key, float value) override { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }

    bool HasKey(std::string_view key) const override { return Find(key) != nullptr; }
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override { values_.clear(); }
    void Save() override {}

    // The value under the key, or null.
    const PreferenceValue* Find(std::string_view key) const;
    void Set(std::string_view key, PreferenceValue value);
    size_t size() const { return values_.size(); }
    // Visits the entries in the map's unspecified order; `f` must not add or remove keys
    // meanwhile.
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& [key, value] : values_) f(key, value);
    }

private:
    // Together with std::equal_to<>, is_transparent lets find take a string_view without a
    // temporary std::string. A view hashes the same as a string with the same text, which the
    // lookup relies on.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, PreferenceValue, KeyHash, std::equal_to<>> values_;
};

}  // namespace engine
