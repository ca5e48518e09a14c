/*
 * Checks rows of the result screen against a race with two computer karts and the player. SetUp
 * fills the bot manager's table; a row uses its id as the index into that table in ascending order
 * of time, and takes its points from its rank. Rows are built inactive, then activated and given
 * one frame to start, in which they fill themselves in or hide.
 */
#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/Bots/BotManager.h"
#include "game/UI/UiRank.h"
#include "game/support/RaceFixture.h"

namespace {

// The race fixture's map with a result table of two computer karts and, after the finish, the player.
class UiRankTest : public testsupport::RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        bots = &map->gameObject().AddComponent<BotManager>();
        // Entered slowest first, with the player's 80.25 s added last, so the expected order of
        // 75.5, 80.25 and 90 needs sorting.
        bots->botTimes = {BotTime(&slowBot, 90.0f), BotTime(&fastBot, 75.5f)};
        bots->AddPlayerTime(&playerIcon, 80.25f);
    }

    // A row on an inactive result screen, shown (and so started) by the test.
    UiRank& Row(RankingSystem::Rank rank, int id) {
        engine::GameObject& go = engine::GameObject::Create("Row");
        // The object stays inactive until Show, so the fields are set before the row starts.
        go.SetActive(false);
        UiRank& row = go.AddComponent<UiRank>();
        row.rank = rank;
        row.id = id;
        row.iIcon = &engine::GameObject::Create("Icon", &go.transform()).AddComponent<engine::UiImage>();
        row.tTime = &engine::GameObject::Create("Time", &go.transform()).AddComponent<engine::Text>();
        row.tRankValueBot = &engine::GameObject::Create("Points", &go.transform()).AddComponent<engine::Text>();
        row.playerMark = &engine::GameObject::Create("PlayerMark", &go.transform());
        return row;
    }
    static void Show(UiRank& row) { row.gameObject().SetActive(true); }

    BotManager* bots = nullptr;
    // Icons are told apart by address, so blank images are enough.
    engine::Sprite slowBot{engine::Image()}, fastBot{engine::Image()}, playerIcon{engine::Image()};
};

TEST_F(UiRankTest, RowsShowTheirEntryOfTheSortedTableAndTheirPoints) {
    struct Case {
        RankingSystem::Rank rank;
        int id;
        const char* time;
        const engine::Sprite* icon;
        const char* points;
    };
    // 75.5 s reads 01:15:50. The points follow the rank: 50 for platinum, 32 for gold and 0
    // without a rank.
    const Case cases[] = {
        {RankingSystem::Rank::Platinum, 0, "01:15:50", &fastBot, "+50"},
        {RankingSystem::Rank::Gold, 1, "01:20:25", &playerIcon, "+32"},
        {RankingSystem::Rank::None, 2, "01:30:00", &slowBot, "+0"},
    };
    std::vector<UiRank*> rows;
    for (const Case& c : cases) rows.push_back(&Row(c.rank, c.id));
    for (UiRank* row : rows) Show(*row);
    Frames(1);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i]->tTime->text, cases[i].time);
        EXPECT_EQ(rows[i]->iIcon->sprite, cases[i].icon);
        EXPECT_EQ(rows[i]->tRankValueBot->text, cases[i].points);
        EXPECT_TRUE(rows[i]->gameObject().activeSelf());
        EXPECT_EQ(rows[i]->playerMark->activeSelf(), cases[i].icon == &playerIcon) << "only the player's row is marked";
    }
    // Filled once: a later change of the table leaves the rows as they are.
    bots->botTimes[2].time = 70.0f;
    Frames(2);
    EXPECT_EQ(rows[2]->tTime->text, "01:30:00");
}

TEST_F(UiRankTest, ARowPastTheTableHidesItself) {
    // The table has three entries with ids 0 to 2, so 3 is the first id past its end.
    UiRank& row = Row(RankingSystem::Rank::Bronze, 3);
    Show(row);
    Frames(1);
    EXPECT_FALSE(row.gameObject().activeSelf());
    // The row hid itself without filling in a time.
    EXPECT_TRUE(row.tTime->text.empty());
}

}  // namespace
