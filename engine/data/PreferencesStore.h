#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Integers, floats and strings under string keys. A get of an absent key, or of a key that holds a value of
// another kind, gives the caller's default. A set replaces whatever the key held, of any kind.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;

    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Writes everything to storage now.
    virtual void Save() = 0;

    // Changes made between the two calls reach storage together, in one transaction, at the last EndBatch
    // (batches nest); a store that keeps nothing on disk has nothing to group. PreferencesBatch pairs them.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
};

}  // namespace engine
