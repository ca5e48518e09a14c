/*
 * Runs one set of checks on the in-memory store and on the SQLite store, then checks the
 * process-wide current store. A factory passed as the test parameter builds the store in SetUp,
 * inside a fresh directory, so no test sees keys from another. The checks go through the
 * PreferencesStore interface, so both stores must agree on defaults, value kinds and deletion.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "engine/data/SqlitePreferencesStore.h"
#include "TempDirectory.h"

using engine::PreferencesStore;

// The same behaviour from both stores.
struct StoreFactory {
    const char* name;
    std::function<std::unique_ptr<PreferencesStore>(const std::filesystem::path&)> make;
};

class PreferencesStoreContract : public ::testing::TestWithParam<StoreFactory> {
protected:
    void SetUp() override { store = GetParam().make(dir.path()); }
    // Declared before the store so that it is destroyed after it: the SQLite store lets go of its
    // file before the directory is removed.
    enginetest::TempDirectory dir;
    std::unique_ptr<PreferencesStore> store;
};

TEST_P(PreferencesStoreContract, AbsentKeysGiveTheDefault) {
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", -7), -7);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store->HasKey("missing"));
}

TEST_P(PreferencesStoreContract, ValuesReadBackAndZeroStillCountsAsAKey) {
    store->SetInt("LEVEL1", 0);
    store->SetFloat("VOLUME1", 0.3f);
    store->SetString("PSEUDO1", "Zoé");
    EXPECT_TRUE(store->HasKey("LEVEL1"));
    // The default of 5 shows that the stored 0 is returned and not taken for an absent value.
    EXPECT_EQ(store->GetInt("LEVEL1", 5), 0);
    EXPECT_EQ(store->GetFloat("VOLUME1"), 0.3f);
    EXPECT_EQ(store->GetString("PSEUDO1"), "Zoé");
    store->SetInt("LEVEL1", INT32_MIN);
    EXPECT_EQ(store->GetInt("LEVEL1"), INT32_MIN);
}

TEST_P(PreferencesStoreContract, AKeyOfAnotherKindGivesTheDefault) {
    store->SetInt("i", 3);
    store->SetFloat("f", 1.5f);
    store->SetString("s", "7");
    // A stored 3 is not converted to 3.0f: a getter of another kind acts as if the key were
    // absent.
    EXPECT_EQ(store->GetFloat("i", -1), -1);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetInt("s", -1), -1);
    // A set of another kind replaces the value.
    store->SetString("i", "now text");
    EXPECT_EQ(store->GetInt("i", -1), -1);
    EXPECT_EQ(store->GetString("i"), "now text");
}

TEST_P(PreferencesStoreContract, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->DeleteKey("a");
    // Deleting an absent key is allowed and leaves the other keys alone.
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->SetInt("c", 3);
    EXPECT_EQ(store->GetInt("c"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferencesStoreContract,
    ::testing::Values(
        StoreFactory{"Memory", [](const std::filesystem::path&) { return std::make_unique<engine::MemoryPreferencesStore>(); }},
        StoreFactory{"Sqlite",
                     [](const std::filesystem::path& dir) {
                         return std::make_unique<engine::SqlitePreferencesStore>(dir / "prefs.db");
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Preferences, CurrentStoreIsNeverNullAndCanBeSwapped) {
    auto mine = std::make_unique<engine::MemoryPreferencesStore>();
    // Ownership goes to Preferences below, so this pointer may be used only while that store is
    // the current one.
    PreferencesStore* raw = mine.get();
    auto previous = engine::Preferences::SetCurrent(std::move(mine));
    EXPECT_EQ(&engine::Preferences::Current(), raw);
    engine::Preferences::Current().SetInt("k", 1);
    EXPECT_EQ(raw->GetInt("k"), 1);
    // A null store is accepted: Current() still returns a usable store, and it does not have the
    // key of the one replaced.
    engine::Preferences::SetCurrent(nullptr);
    EXPECT_FALSE(engine::Preferences::Current().HasKey("k"));
    // Puts the earlier store back, since later tests in the same process share it.
    engine::Preferences::SetCurrent(std::move(previous));
}
