/*
 * Checks how best times and map scores are kept as JSON text in the preferences store. Times sit
 * in one array per map, under a key made of TIME, the map name and 1, while the scores of all maps
 * share the key SCORE1. Some tests write through the manager and compare the raw text, others put
 * raw text into the store and read it through the manager, so the stored format is pinned from
 * both sides.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/Utils/BestTimeDataManager.h"
#include "support/ProgressFixture.h"

namespace {

using BestTime = BestTimeDataManager::BestTime;

class BestTimeDataManagerTest : public testsupport::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        times_ = &Make<BestTimeDataManager>();
    }
    BestTimeDataManager* times_ = nullptr;
    BestTimeDataManager& times() { return *times_; }
};

TEST_F(BestTimeDataManagerTest, MapWithoutTimesHasNone) {
    EXPECT_TRUE(times().GetTimes("Forest").empty());
    EXPECT_FALSE(times().GetTime("Forest", "Blaze"));
    EXPECT_FALSE(times().GetBestTimeAll("Forest"));
    // Asking for times must not create an entry in the store.
    EXPECT_FALSE(store().HasKey("TIMEForest1"));
}

TEST_F(BestTimeDataManagerTest, SavingReplacesInPlaceOrAppendsAndStoresTheExactText) {
    times().SaveTime("Forest", BestTime(65.5f, "Blaze"));
    times().SaveTime("Forest", BestTime(70.25f, "Comet"));
    // The array keeps the order in which the karts were first saved.
    EXPECT_EQ(store().GetString("TIMEForest1"),
              R"([{"time":65.5,"kartName":"Blaze"},{"time":70.25,"kartName":"Comet"}])");

    // A worse time still replaces: the caller has already judged it.
    times().SaveTime("Forest", BestTime(80.1f, "Blaze"));
    EXPECT_EQ(store().GetString("TIMEForest1"),
              R"([{"time":80.1,"kartName":"Blaze"},{"time":70.25,"kartName":"Comet"}])");
    EXPECT_EQ(times().GetTimes("Forest"), (std::vector<BestTime>{{80.1f, "Blaze"}, {70.25f, "Comet"}}));
    EXPECT_EQ(*times().GetTime("Forest", "Comet"), BestTime(70.25f, "Comet"));
    // Kart names are matched with regard to case.
    EXPECT_FALSE(times().GetTime("Forest", "comet"));
    // Maps keep their own arrays.
    EXPECT_TRUE(times().GetTimes("Desert").empty());
}

TEST_F(BestTimeDataManagerTest, LeastTimeWinsAndTheEarliestStoredWinsATie) {
    times().SaveTimes("Forest", {{70, "Blaze"}, {60, "Comet"}, {60, "Dash"}, {65, "Fizz"}});
    // Comet and Dash tie at 60 s, and Comet stands first in the array.
    EXPECT_EQ(*times().GetBestTimeAll("Forest"), BestTime(60, "Comet"));
    // The lookup leaves the stored order alone.
    EXPECT_EQ(times().GetTimes("Forest").front(), BestTime(70, "Blaze"));
}

TEST_F(BestTimeDataManagerTest, AStoredTimeThatIsNotFiniteOrNotPositiveIsNoTime) {
    // 1e39 reads as infinity in a float; the others as written.
    store().SetString("TIMEForest1", R"([{"time":1e39,"kartName":"Blaze"},{"time":0,"kartName":"Comet"},)"
                                     R"({"time":-4,"kartName":"Dash"},{"time":61.5,"kartName":"Fizz"}])");
    // The three bad entries are dropped on reading and do not hide the good one after them.
    EXPECT_EQ(times().GetTimes("Forest"), (std::vector<BestTime>{{61.5f, "Fizz"}}));
    EXPECT_FALSE(times().GetTime("Forest", "Blaze"));
    EXPECT_EQ(*times().GetBestTimeAll("Forest"), BestTime(61.5f, "Fizz"));
}

TEST_F(BestTimeDataManagerTest, ScoresAtTheEndsOfTheRangeSumWithoutWrapping) {
    // 2147483647 is already the int32 maximum, so adding 5 would wrap to a negative number. The
    // total stops at the limit instead, even with a Snow value that does not fit in an int32.
    store().SetString("SCORE1", R"({"Forest":2147483647,"Desert":5,"Snow":99999999999})");
    EXPECT_EQ(times().GetTotalMapScore(), INT32_MAX);
    // The same holds at the lower end: the minimum plus -5 stays the minimum.
    store().SetString("SCORE1", R"({"Forest":-2147483648,"Desert":-5})");
    EXPECT_EQ(times().GetTotalMapScore(), INT32_MIN);
}

TEST_F(BestTimeDataManagerTest, MapScoresAreSetInFirstScoredOrderAndSummed) {
    EXPECT_EQ(times().GetTotalMapScore(), 0);
    EXPECT_TRUE(times().GetMapScores().empty());
    times().SetMapScore("Forest", 15);
    times().SetMapScore("Desert", 7);
    times().SetMapScore("Forest", 32);
    // Scoring Forest again changes its value from 15 to 32 but not its place before Desert.
    EXPECT_EQ(store().GetString("SCORE1"), R"({"Forest":32,"Desert":7})");
    EXPECT_EQ(times().GetTotalMapScore(), 39);
    times().SetMapScores({{"Snow", 15}, {"Forest", 32}});
    // The whole table is replaced: Desert is gone, the order is that of the new list, and the
    // total becomes 15 + 32 = 47.
    EXPECT_EQ(times().GetMapScores(), (BestTimeDataManager::MapScores{{"Snow", 15}, {"Forest", 32}}));
    EXPECT_EQ(times().GetTotalMapScore(), 47);
}

}  // namespace
