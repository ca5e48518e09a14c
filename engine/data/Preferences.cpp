#include "engine/data/Preferences.h"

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
    SetCurrent(std::make_unique<SqlitePreferencesStore>(DataDirectory::Path() / "prefs.db"));
}

void Preferences::Close() {
    Current().Save();
    SetCurrent(nullptr);
}

}  // namespace engine
