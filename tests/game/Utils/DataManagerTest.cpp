/*
 * Checks the level and map counters, the nickname and the kart unlocks that DataManager keeps in a
 * key store. Each test gets a fresh manager and also works on the same keys directly through
 * store(), planting values for the manager to read or looking at what it wrote. The key names are
 * therefore part of what is tested: a change of their form, such as the trailing 1 in LEVEL1,
 * breaks these tests even when the manager still agrees with itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "game/Utils/DataManager.h"
#include "support/ProgressFixture.h"

namespace {

class DataManagerTest : public testsupport::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        data_ = &Make<DataManager>();
    }
    DataManager* data_ = nullptr;
    DataManager& data() { return *data_; }
};

TEST_F(DataManagerTest, FreshInstallReadsDefaults) {
    EXPECT_EQ(data().GetLevel(), 1);
    EXPECT_EQ(data().GetMapNumber(), 1);
    EXPECT_EQ(data().GetPseudo(), "Player");
    EXPECT_FALSE(data().IsUnlockedKart("Blaze"));
}

TEST_F(DataManagerTest, CountersRiseAndFallNoLowerThanOne) {
    EXPECT_EQ(data().NextLevel(), 2);
    EXPECT_EQ(store().GetInt("LEVEL1"), 2);  // the typed store's key form
    EXPECT_EQ(data().PrevLevel(), 1);
    // The second step down starts at 1 already, so this is the one that meets the floor.
    EXPECT_EQ(data().PrevLevel(), 1);
    EXPECT_EQ(store().GetInt("LEVEL1"), 1);

    EXPECT_EQ(data().PrevMap(), 1);
    // The fallback of -1 cannot be mistaken for the floor: a 1 here shows that PrevMap wrote the
    // key although the number did not change.
    EXPECT_EQ(store().GetInt("MAP_NUMBER1", -1), 1);
    for (int i = 0; i < 5; ++i) data().NextMap();
    // No upper bound: the map table's size is the caller's business.
    EXPECT_EQ(data().GetMapNumber(), 6);
    EXPECT_EQ(data().PrevMap(), 5);
}

TEST_F(DataManagerTest, AStoredMapNumberBelowOneReadsAsTheFirstMapAndIsKept) {
    // What a damaged or edited save can hold under the key: 0 or below, or a value of another kind.
    const std::function<void()> values[] = {
        [&] { store().SetInt("MAP_NUMBER1", 0); },
        [&] { store().SetInt("MAP_NUMBER1", -3); },
        [&] { store().SetInt("MAP_NUMBER1", INT32_MIN); },
        [&] { store().SetString("MAP_NUMBER1", "three"); },
        [&] { store().SetFloat("MAP_NUMBER1", 2.5f); },
    };
    for (const auto& set : values) {
        set();
        EXPECT_EQ(data().GetMapNumber(), 1);
        EXPECT_TRUE(store().HasKey("MAP_NUMBER1"));
    }
    store().SetInt("MAP_NUMBER1", -3);
    EXPECT_EQ(store().GetInt("MAP_NUMBER1"), -3) << "only the next write changes the store";
    // The step counts from the value as read, not as stored: -3 reads as 1, so the result is 2 and
    // not -2.
    EXPECT_EQ(data().NextMap(), 2);
}

TEST_F(DataManagerTest, CountersAtTheEndsOfTheRangeStayThere) {
    store().SetInt("LEVEL1", INT32_MAX);
    // One more would overflow a signed int, so the counter has to stop at the maximum instead of
    // wrapping to a negative level.
    EXPECT_EQ(data().NextLevel(), INT32_MAX);
    store().SetInt("MAP_NUMBER1", INT32_MAX);
    EXPECT_EQ(data().NextMap(), INT32_MAX);
    EXPECT_EQ(store().GetInt("MAP_NUMBER1"), INT32_MAX);
    store().SetInt("LEVEL1", INT32_MIN);
    EXPECT_EQ(data().PrevLevel(), 1);
}

TEST_F(DataManagerTest, EveryReadGoesToTheStore) {
    DataManager& other = Make<DataManager>();
    data().NextLevel();
    // The step was made through the first manager, so a level cached in the second one would still
    // read 1 here.
    EXPECT_EQ(other.GetLevel(), 2);
    store().SetInt("LEVEL1", 9);
    EXPECT_EQ(data().GetLevel(), 9);
}

TEST_F(DataManagerTest, KartUnlocksArePermanentAndOnlyOneCounts) {
    data().UnlockNumCharacter("Blaze");
    data().UnlockNumCharacter("Blaze");
    EXPECT_TRUE(data().IsUnlockedKart("Blaze"));
    EXPECT_EQ(store().GetInt("KARTNAMEBlaze1"), 1);
    EXPECT_FALSE(data().IsUnlockedKart("blaze"));
    // The key has the form that an unlock writes, but holds 2: a test for "not zero" would wrongly
    // report this kart as unlocked.
    store().SetInt("KARTNAMEComet1", 2);
    EXPECT_FALSE(data().IsUnlockedKart("Comet"));
}

TEST_F(DataManagerTest, NicknameIsStored) {
    data().SetPseudo("Zed");
    EXPECT_EQ(data().GetPseudo(), "Zed");
    EXPECT_EQ(store().GetString("PSEUDO1"), "Zed");
}

}  // namespace
