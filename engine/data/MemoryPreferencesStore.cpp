/*
 * Answers typed reads and changes from one hash map of key to variant. Each typed read goes
 * through Find and returns the stored value only if its kind is exactly the one asked for; nothing
 * is converted between kinds.
 */
#include "engine/data/MemoryPreferencesStore.h"

namespace engine {

const PreferenceValue* MemoryPreferencesStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryPreferencesStore::Set(std::string_view key, PreferenceValue value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        // Only a new key costs a std::string; the lookup and an overwrite work on the view.
        values_.emplace(std::string(key), std::move(value));
    }
}

int32_t MemoryPreferencesStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const PreferenceValue* value = Find(key);
    // With no entry or another kind the pointer is null: a stored float 3 read as an int gives
    // defaultValue, not 3.
    const int32_t* stored = value ? std::get_if<int32_t>(value) : nullptr;
    return stored ? *stored : defaultValue;
}

float MemoryPreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    const PreferenceValue* value = Find(key);
    const float* stored = value ? std::get_if<float>(value) : nullptr;
    return stored ? *stored : defaultValue;
}

std::string MemoryPreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PreferenceValue* value = Find(key);
    const std::string* stored = value ? std::get_if<std::string>(value) : nullptr;
    return stored ? *stored : std::string(defaultValue);
}

void MemoryPreferencesStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

}  // namespace engine
