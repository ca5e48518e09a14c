/*
 * Owns the process-wide store through one static pointer that is never left null: replacing it
 * with null installs a fresh in-memory store instead. Opening and closing both go through
 * SetCurrent.
 */
#include "engine/data/Preferences.h"

#include "engine/core/Log.h"
#include "engine/data/DataDirectory.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/SqlitePreferencesStore.h"

namespace engine {
namespace {

std::unique_ptr<PreferencesStore>& Slot() {
    static std::unique_ptr<PreferencesStore> store = std::make_unique<MemoryPreferencesStore>();
    return store;
}

}  // namespace

PreferencesStore& Preferences::Current() { return *Slot(); }

std::unique_ptr<PreferencesStore> Preferences::SetCurrent(std::unique_ptr<PreferencesStore> store) {
    if (!store) store = std::make_unique<MemoryPreferencesStore>();
    std::swap(Slot(), store);
    return store;
}

void Preferences::OpenInDataDirectory() {
    auto store = std::make_unique<SqlitePreferencesStore>(DataDirectory::Path() / "prefs.db");
    if (store->persistent())
        Log::Info("[Prefs] Opened " + store->file().string() + ", keys: " + std::to_string(store->valueCount()));
    SetCurrent(std::move(store));
}

void Preferences::Close() {
    // The save comes first because the old store, dropped as SetCurrent's unused result, is
    // destroyed on the next line.
    Current().Save();
    SetCurrent(nullptr);
}

}  // namespace engine
