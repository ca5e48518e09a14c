#pragma once

#include <memory>

#include "engine/data/PreferencesStore.h"

namespace engine {

// The process's current preferences store. Until the program installs one it is an in-memory store, so
// nothing ever reaches a null store; tests install their own.
class Preferences {
public:
    static PreferencesStore& Current();
    // Makes `store` current and hands back the one it replaces (which the caller may keep or drop).
    static std::unique_ptr<PreferencesStore> SetCurrent(std::unique_ptr<PreferencesStore> store);
    // Opens "prefs.db" in the data directory and makes it current.
    static void OpenInDataDirectory();
    // Saves and closes the current store, leaving an empty in-memory one; the program calls it at quit.
    static void Close();
};

}  // namespace engine
