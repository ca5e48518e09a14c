/*
 * Checks how ADataManager turns typed values into preference entries and back. The fixture swaps
 * in an in-memory preferences store, so a test can write through ADataManager and inspect the raw
 * entry through store(), or plant a raw entry and read it through ADataManager. Scalars are
 * checked first, then objects, arrays and dictionaries kept as JSON text. The log capture tells
 * plain absence, which is silent, from damaged text, which is reported.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonFields.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "velkit/Abstracts/ADataManager.h"

namespace {

// Sample structured value. Fields() pairs each JSON name with its member, and its order is the
// order of the names in the stored text.
struct Lap {
    int index = 0;
    std::string kart;
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("index", &Lap::index), engine::Field("kart", &Lap::kart));
    }
};

class ADataManagerTest : public ::testing::Test {
protected:
    // SetCurrent hands back the store it replaces. It is kept here so that TearDown can reinstate
    // it, and a test's entries go no further than its own store.
    void SetUp() override {
        previous_ = engine::Preferences::SetCurrent(std::make_unique<engine::MemoryPreferencesStore>());
    }
    void TearDown() override { engine::Preferences::SetCurrent(std::move(previous_)); }
    engine::PreferencesStore& store() { return engine::Preferences::Current(); }

    engine::LogCapture log;

private:
    std::unique_ptr<engine::PreferencesStore> previous_;
};

TEST_F(ADataManagerTest, KeysAreStoredWithTheVersionSuffix) {
    EXPECT_EQ(ADataManager::GetKey("LEVEL"), "LEVEL1");
    // The suffix is appended even to an empty name, so the resulting key is never empty.
    EXPECT_EQ(ADataManager::GetKey(""), "1");
    ADataManager::SetInt("TIMEDesert", 3);
    EXPECT_EQ(store().GetInt("TIMEDesert1"), 3);
    EXPECT_FALSE(store().HasKey("TIMEDesert"));
    // A key written in another form is invisible, to reads, tests and deletion alike.
    store().SetInt("LEVEL", 9);
    EXPECT_FALSE(ADataManager::HasKey("LEVEL"));
    EXPECT_EQ(ADataManager::GetInt("LEVEL", 1), 1);
    ADataManager::DeleteKey("LEVEL");
    EXPECT_TRUE(store().HasKey("LEVEL"));
}

TEST_F(ADataManagerTest, AbsentKeysGiveTheDefaultAndAStoredZeroExists) {
    EXPECT_EQ(ADataManager::GetInt("A", 7), 7);
    EXPECT_FLOAT_EQ(ADataManager::GetFloat("B", 0.5f), 0.5f);
    EXPECT_EQ(ADataManager::GetString("C", "x"), "x");
    ADataManager::SetInt("A", 0);
    EXPECT_TRUE(ADataManager::HasKey("A"));
    // The default 7 differs from the stored 0, so this fails if a zero were taken for a missing
    // entry.
    EXPECT_EQ(ADataManager::GetInt("A", 7), 0);
    ADataManager::DeleteKey("A");
    EXPECT_FALSE(ADataManager::HasKey("A"));
}

TEST_F(ADataManagerTest, BooleansReadTrueOnlyForOne) {
    struct Case {
        int stored;
        bool expected;
    };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        ADataManager::SetInt("FLAG", c.stored);
        // The default passed is true, so the false results for 0, 2 and -1 must come from the
        // stored number and not from the fallback.
        EXPECT_EQ(ADataManager::GetBool("FLAG", true), c.expected) << c.stored;
    }
    ADataManager::SetBool("ON", true);
    ADataManager::SetBool("OFF", false);
    EXPECT_EQ(store().GetInt("ON1"), 1);
    // Reading with 5 as the default separates a written 0 from an entry that was never written.
    EXPECT_EQ(store().GetInt("OFF1", 5), 0);
    EXPECT_TRUE(ADataManager::GetBool("ABSENT", true));
    EXPECT_FALSE(ADataManager::GetBool("ABSENT"));
}

TEST_F(ADataManagerTest, DeleteAllNeedsForce) {
    ADataManager::SetInt("LEVEL", 4);
    // Written straight to the store without the suffix: a forced DeleteAll clears this entry too,
    // not just the keys ADataManager wrote.
    store().SetString("foreign", "kept");
    ADataManager::DeleteAll();
    EXPECT_TRUE(ADataManager::HasKey("LEVEL"));
    ADataManager::DeleteAll(true);
    EXPECT_FALSE(ADataManager::HasKey("LEVEL"));
    EXPECT_FALSE(store().HasKey("foreign"));
}

TEST_F(ADataManagerTest, StructuredValuesRoundTripAsCompactJson) {
    ADataManager::SetObject("LAP", Lap{3, "Fox"});
    EXPECT_EQ(store().GetString("LAP1"), R"({"index":3,"kart":"Fox"})");
    const Lap lap = ADataManager::GetObject<Lap>("LAP");
    EXPECT_EQ(lap.index, 3);
    EXPECT_EQ(lap.kart, "Fox");

    ADataManager::SetArray("TIMES", std::vector<float>{1.5f, 2.25f});
    EXPECT_EQ(store().GetString("TIMES1"), "[1.5,2.25]");
    EXPECT_EQ(ADataManager::GetArray<float>("TIMES"), (std::vector<float>{1.5f, 2.25f}));

    const std::map<int, std::string> dict{{2, "b"}, {1, "a"}};
    ADataManager::SetDictionary("DICT", dict);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((ADataManager::GetDictionary<int, std::string>("DICT")), dict);
}

TEST_F(ADataManagerTest, AbsentStructuredValuesParseTheDefaultText) {
    EXPECT_TRUE((ADataManager::GetObject<std::map<std::string, double>>("REV").empty()));
    EXPECT_TRUE(ADataManager::GetArray<int>("LIST").empty());
    EXPECT_TRUE((ADataManager::GetDictionary<std::string, int>("D").empty()));
    // The default is JSON text, parsed like a stored value, and not a ready-made Lap.
    EXPECT_EQ(ADataManager::GetObject<Lap>("LAP", R"({"index":2})").index, 2);
    // Absence writes nothing.
    EXPECT_FALSE(ADataManager::HasKey("REV"));
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(ADataManagerTest, DamagedStoredTextIsLoggedAndGivesTheDefault) {
    struct Case {
        const char* stored;
        bool error;
    };
    // Cut-off text, text of another shape, and a JSON null (no object).
    for (const Case c : {Case{R"({"index":3,"ka)", true}, Case{R"(["not", "a", "lap"])", true},
                         Case{R"({"index":"three"})", true}, Case{"null", false}}) {
        log.Clear();
        // Planted under the suffixed key, since GetObject("LAP") looks up LAP1.
        store().SetString("LAP1", c.stored);
        const Lap lap = ADataManager::GetObject<Lap>("LAP", R"({"index":8})");
        // Text that fails to parse into a Lap falls back to the default text, hence 8. A JSON null
        // is not a failure: it gives a Lap with its initial index 0, ignores the default text and
        // logs no error.
        EXPECT_EQ(lap.index, c.error ? 8 : 0) << c.stored;
        EXPECT_EQ(log.Count("LAP1", engine::LogLevel::Error), c.error ? 1 : 0) << c.stored;
    }
    store().SetString("TIMES1", "[1,");
    EXPECT_TRUE(ADataManager::GetArray<int>("TIMES").empty());
}

}  // namespace
