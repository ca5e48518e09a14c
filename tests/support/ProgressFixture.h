/*
 * Swaps the current preferences for an empty in-memory store during a test and puts the earlier
 * one back afterwards.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "support/RuntimeFixture.h"

namespace testsupport {

// A fresh world over an empty in-memory store, which the test can read directly.
class ProgressFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        auto store = std::make_unique<engine::MemoryPreferencesStore>();
        // Taken before ownership moves to Preferences; valid until TearDown replaces the store.
        store_ = store.get();
        previous_ = engine::Preferences::SetCurrent(std::move(store));
    }
    void TearDown() override {
        engine::Preferences::SetCurrent(std::move(previous_));
        RuntimeFixture::TearDown();
    }

    template <class T>
    T& Make() {
        // The object is named after its component's registered type, so T must be known to the
        // type registry.
        return engine::GameObject::Create(engine::TypeRegistry::Of<T>().name).template AddComponent<T>();
    }

    engine::MemoryPreferencesStore& store() { return *store_; }

private:
    engine::MemoryPreferencesStore* store_ = nullptr;
    std::unique_ptr<engine::PreferencesStore> previous_;
};

}  // namespace testsupport
