#pragma once

#include "engine/data/Preferences.h"

namespace engine {

// Groups the changes made while it lives into one write of the current store, so values that belong
// together (a race's level, time and score) are all kept or none is.
class PreferencesBatch {
public:
    explicit PreferencesBatch(PreferencesStore& store = Preferences::Current()) : store_(store) { store_.BeginBatch(); }
    ~PreferencesBatch() { store_.EndBatch(); }
    PreferencesBatch(const PreferencesBatch&) = delete;
    PreferencesBatch& operator=(const PreferencesBatch&) = delete;

private:
    PreferencesStore& store_;
};

}  // namespace engine
