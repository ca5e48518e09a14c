#include <gtest/gtest.h>

#include "game/Utils/DataManager.h"
#include "tests/game/Utils/ProgressFixture.h"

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
    EXPECT_EQ(data().PrevLevel(), 1);
    EXPECT_EQ(store().GetInt("LEVEL1"), 1);

    EXPECT_EQ(data().PrevMap(), 1);
    EXPECT_EQ(store().GetInt("MAP_NUMBER1", -1), 1);
    for (int i = 0; i < 5; ++i) data().NextMap();
    // No upper bound: the map table's size is the caller's business.
    EXPECT_EQ(data().GetMapNumber(), 6);
    EXPECT_EQ(data().PrevMap(), 5);
}

TEST_F(DataManagerTest, EveryReadGoesToTheStore) {
    DataManager& other = Make<DataManager>();
    data().NextLevel();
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
    store().SetInt("KARTNAMEComet1", 2);
    EXPECT_FALSE(data().IsUnlockedKart("Comet"));
}

TEST_F(DataManagerTest, NicknameIsStored) {
    data().SetPseudo("Zed");
    EXPECT_EQ(data().GetPseudo(), "Zed");
    EXPECT_EQ(store().GetString("PSEUDO1"), "Zed");
}

}  // namespace
