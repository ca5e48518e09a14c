/*
 * Passes typed reads and writes on to the current preferences store, after GetKey has turned the
 * caller's key into the stored one. The header's templates for objects, arrays and dictionaries
 * end in GetString and SetString here. DeleteAll bypasses the key translation and acts on the
 * whole store.
 */
#include "velkit/Abstracts/ADataManager.h"

#include "engine/core/Log.h"
#include "engine/data/Preferences.h"

namespace {
engine::PreferencesStore& Store() { return engine::Preferences::Current(); }
}  // namespace

// Prefix and version are part of the stored name, so "coins" ends in "coins1". Changing either one
// leaves existing values under their old names, where these reads no longer look.
std::string ADataManager::GetKey(const std::string& key) { return _prefix + key + std::to_string(_version); }

bool ADataManager::HasKey(const std::string& key) { return Store().HasKey(GetKey(key)); }

void ADataManager::DeleteKey(const std::string& key) { Store().DeleteKey(GetKey(key)); }

void ADataManager::DeleteAll(bool forceDeletion) {
    if (forceDeletion) Store().DeleteAll();
}

void ADataManager::ForceSave() { Store().Save(); }

int ADataManager::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(GetKey(key), defaultValue); }

void ADataManager::SetInt(const std::string& key, int value) { Store().SetInt(GetKey(key), value); }

bool ADataManager::GetBool(const std::string& key, bool defaultValue) {
    // A stored 1 alone reads as true; any other stored integer, such as 2, reads as false even
    // when the default is true.
    return Store().GetInt(GetKey(key), defaultValue ? 1 : 0) == 1;
}

void ADataManager::SetBool(const std::string& key, bool value) { Store().SetInt(GetKey(key), value ? 1 : 0); }

float ADataManager::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(GetKey(key), defaultValue);
}

void ADataManager::SetFloat(const std::string& key, float value) { Store().SetFloat(GetKey(key), value); }

std::string ADataManager::GetString(const std::string& key, const std::string& value) {
    return Store().GetString(GetKey(key), value);
}

void ADataManager::SetString(const std::string& key, const std::string& value) {
    Store().SetString(GetKey(key), value);
}

void ADataManager::ReportUnreadable(const std::string& key, const std::string& error) {
    engine::Log::Error("Stored value of \"" + GetKey(key) + "\" is not readable (" + error + "); using the default");
}
