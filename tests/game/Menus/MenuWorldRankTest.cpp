/*
 * Builds a ranking board by hand and checks both what its labels show and what ends up in the
 * player's stored progress. The animator, rank data manager and menu sit on one inactive object,
 * so each test decides when the board is first shown; DisplayWorldRank then starts a timeline that
 * RunFor advances. The keys RANK1 and OLD_SCORE1 are the state shared by the tests and the game
 * code. Creating the data manager changes a stored rank, so tests that need an exact one go
 * through SettleAt. The last test leaves the board aside and sorts the nickname table by script.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/Menus/MenuWorldRank.h"
#include "game/UI/PlayerWorldRank.h"
#include "game/Utils/WorldRankDataManager.h"
#include "support/ProgressFixture.h"

namespace {

// The ranking board as the map scene holds it: inactive, eleven rows of three labels, one button object.
class WorldRanking : public testsupport::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        // A fixed seed makes the random climbs and score gaps repeat from run to run.
        engine::Random::InitState(11);
        BuildBoard();
    }

    // Kept apart from SetUp because a test that resets the runtime must build a new scene and
    // point animator_, menu_ and buttons_ at it.
    void BuildBoard() {
        engine::GameObject& board = engine::GameObject::Create("WorldRank");
        // Must come before the components are added: on an inactive object the data manager is not
        // created until the first showing, which the tests rely on.
        board.SetActive(false);
        animator_ = &board.AddComponent<engine::Animator>();
        board.AddComponent<WorldRankDataManager>();
        menu_ = &board.AddComponent<MenuWorldRank>();
        menu_->scrollAnimator = animator_;
        for (int i = 0; i < 11; ++i) {
            engine::GameObject& row = engine::GameObject::Create("Row" + std::to_string(i), &board.transform());
            PlayerWorldRank& player = row.AddComponent<PlayerWorldRank>();
            player.rank = &Label(row, "Rank");
            player.playerName = &Label(row, "Name");
            player.score = &Label(row, "Score");
            // Insertion order is display order: index 5 is the player's row, with five rows above
            // it and five below.
            menu_->players.emplace_back(&player);
        }
        buttons_ = &engine::GameObject::Create("Buttons", &board.transform());
        menu_->menuButtons.emplace_back(buttons_);
    }

    static engine::Text& Label(engine::GameObject& row, const std::string& name) {
        return engine::GameObject::Create(name, &row.transform()).AddComponent<engine::Text>();
    }

    PlayerWorldRank& row(int i) { return *menu_->players[static_cast<size_t>(i)].Get(); }
    std::string rankText(int i) { return row(i).rank->text; }
    int rankOf(int i) { return std::stoi(rankText(i)); }
    int scoreOf(int i) { return std::stoi(row(i).score->text); }
    int storedRank() { return store().GetInt("RANK1"); }

    // Shows the board with no climb, so the data manager exists, then puts the rank where the test wants it.
    void SettleAt(int rank, int oldScore) {
        // Stored and shown score are equal, so nothing has grown and no climb starts. The rank is
        // written last because the creation at this showing would move it: 1000 stored beforehand
        // would become 1020 to 1099.
        store().SetInt("OLD_SCORE1", oldScore);
        menu_->DisplayWorldRank(oldScore);
        store().SetInt("RANK1", rank);
    }

    MenuWorldRank* menu_ = nullptr;
    engine::Animator* animator_ = nullptr;
    engine::GameObject* buttons_ = nullptr;
};

TEST_F(WorldRanking, FirstShowingClimbsOnItsTimeline) {
    menu_->DisplayWorldRank(50);
    // Created at this showing: a first rank, and the score to climb to stored at once.
    EXPECT_EQ(storedRank(), WorldRankDataManager::FIRST_RANK);
    EXPECT_EQ(store().GetInt("OLD_SCORE1"), 50);
    EXPECT_EQ(row(5).playerName->text, "YOU");
    EXPECT_EQ(rankOf(5), WorldRankDataManager::FIRST_RANK);
    EXPECT_EQ(scoreOf(5), 0) << "the board opens on the old score";
    EXPECT_FALSE(buttons_->activeSelf());

    // Brackets the start of the climb: at 1.2 s the old score still stands, and by 1.3 s the
    // scroll, the new score and the new rank have arrived together.
    RunFor(1.2);
    EXPECT_FALSE(animator_->GetBool("Scrolling"));
    EXPECT_EQ(scoreOf(5), 0);
    RunFor(0.1);
    EXPECT_TRUE(animator_->GetBool("Scrolling"));
    EXPECT_EQ(scoreOf(5), 50);
    const int climbed = rankOf(5);
    EXPECT_EQ(storedRank(), climbed);
    // The climb is at least a twentieth of the rank and less than a tenth. From 1000 that is 50 to
    // 99 places, so the new rank lies between 901 and 950.
    EXPECT_GE(climbed, WorldRankDataManager::FIRST_RANK - WorldRankDataManager::FIRST_RANK / 10 + 1);
    EXPECT_LE(climbed, WorldRankDataManager::FIRST_RANK - WorldRankDataManager::FIRST_RANK / 20);
    EXPECT_GT(row(5).transform().localScale().x, 1.0f) << "the player's row pulses up";

    // The end is staged too: the scroll has stopped by 2.3 s, the row is back to its size by 2.8
    // s, and the buttons return between 2.8 s and 3.4 s.
    RunFor(1.0);
    EXPECT_FALSE(animator_->GetBool("Scrolling"));
    RunFor(0.5);
    EXPECT_FLOAT_EQ(row(5).transform().localScale().x, 1.0f);
    EXPECT_FALSE(buttons_->activeSelf());
    RunFor(0.6);
    EXPECT_TRUE(buttons_->activeSelf());
}

TEST_F(WorldRanking, ScoreThatDidNotGrowShowsTheBoardAndStoresNothing) {
    store().SetInt("OLD_SCORE1", 80);
    menu_->DisplayWorldRank(80);
    EXPECT_TRUE(buttons_->activeSelf());
    const int rank = storedRank();
    // Longer than the whole climb timeline, so a climb started by mistake would have changed the
    // rank by now.
    RunFor(4);
    EXPECT_EQ(storedRank(), rank);
    EXPECT_EQ(store().GetInt("OLD_SCORE1"), 80);
    EXPECT_FALSE(animator_->GetBool("Scrolling"));
}

TEST_F(WorldRanking, ClimbStepFollowsTheRank) {
    struct Case {
        int rank;
        int lowest;
        int highest;
    };
    // For 29, a twentieth is 1 and a tenth is 2, which leaves exactly one place. For 2 both
    // divisions give 0, yet one place is still gained, and rank 1 has nowhere higher to go.
    for (const Case& c : {Case{1000, 901, 950}, Case{29, 28, 28}, Case{2, 1, 1}, Case{1, 1, 1}}) {
        SCOPED_TRACE(c.rank);
        runtime().Reset();
        BuildBoard();
        SettleAt(c.rank, 10);
        // 20 is above the settled 10, so this showing does climb, and 1.3 s is just enough to
        // reach the new rank.
        menu_->DisplayWorldRank(20);
        RunFor(1.3);
        EXPECT_GE(storedRank(), c.lowest);
        EXPECT_LE(storedRank(), c.highest);
    }
}

TEST_F(WorldRanking, RowsAroundThePlayer) {
    SettleAt(1000, 0);
    menu_->SetWorldRankBoard(40, 1000);
    const std::vector<std::string>& pseudos = PlayerWorldRank::PSEUDOS();
    const std::set<std::string> names(pseudos.begin(), pseudos.end());
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        // Row 0 shows 995, row 5 the player's 1000 and row 10 shows 1005.
        EXPECT_EQ(rankOf(i), 1000 + i - 5);
        if (i != 5) {
            EXPECT_TRUE(names.count(row(i).playerName->text));
        }
        if (i < 5) {
            // Each gap is measured from the neighbouring row, so the scores build up outwards from
            // the player's 40: row 4 has 42 to 47, row 3 between 2 and 7 more than that.
            const int more = scoreOf(i) - scoreOf(i + 1);
            EXPECT_GE(more, 2);
            EXPECT_LE(more, 7);
        }
        if (i > 5) {
            // Five steps down of at most 5 leave row 10 with 15 or more, so the floor at 0 plays
            // no part in this half of the test.
            const int less = scoreOf(i - 1) - scoreOf(i);
            EXPECT_GE(less, 0);
            EXPECT_LE(less, 5);
        }
    }

    // A score of 0: nothing below goes under 0.
    menu_->SetWorldRankBoard(0, 1000);
    for (int i = 5; i < 11; ++i) EXPECT_EQ(scoreOf(i), 0);
}

TEST_F(WorldRanking, RowsAboveTheTopAreLeftBlank) {
    SettleAt(3, 0);
    menu_->SetWorldRankBoard(40, 3);
    // Row i would hold rank 3 + i - 5, which gives -2, -1 and 0 for the first three rows. The text
    // is compared directly because std::stoi throws on an empty string.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rankText(i), "") << i;
        EXPECT_EQ(row(i).playerName->text, "");
        EXPECT_EQ(row(i).score->text, "");
    }
    EXPECT_EQ(rankOf(3), 1);
    EXPECT_EQ(rankOf(4), 2);
    EXPECT_EQ(rankOf(5), 3);
}

TEST_F(WorldRanking, EachCreationCostsThePlayerPlaces) {
    // The loss is random, from 20 to 99 places, so it is drawn many times, each from a stored
    // 1000.
    for (int i = 0; i < 20; ++i) {
        runtime().Reset();
        store().SetInt("RANK1", 1000);
        engine::GameObject::Create("Board").AddComponent<WorldRankDataManager>();
        EXPECT_GE(storedRank(), 1020);
        EXPECT_LE(storedRank(), 1099);
    }
}

TEST_F(WorldRanking, ARankAtTheTopOfTheRangeStaysThere) {
    // A loss of at least 20 places would pass the largest int from here, so the sum has to stop at
    // INT32_MAX instead of wrapping to a negative rank.
    store().SetInt("RANK1", INT32_MAX - 5);
    engine::GameObject::Create("Board").AddComponent<WorldRankDataManager>();
    EXPECT_EQ(storedRank(), INT32_MAX);
}

TEST_F(WorldRanking, OldScoreIsStoredAsZeroOnItsFirstRead) {
    WorldRankDataManager& data = engine::GameObject::Create("Board").AddComponent<WorldRankDataManager>();
    // Has to be checked before GetOldScore, since that read is what writes the key.
    EXPECT_FALSE(store().HasKey("OLD_SCORE1"));
    EXPECT_EQ(data.GetOldScore(), 0);
    EXPECT_TRUE(store().HasKey("OLD_SCORE1"));
    // With no rank stored beforehand the player gets the first rank itself, without the loss of
    // places.
    EXPECT_EQ(data.GetRank(), WorldRankDataManager::FIRST_RANK);
}

// Code points of UTF-8 text.
std::vector<char32_t> Decode(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte alone tells the length of the sequence. The input must be well-formed
        // UTF-8, as the bytes that follow are not checked.
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask strips the length bits from the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For C3 A9 this leaves 3, and the loop then makes (3 << 6) | 0x29 = 0xE9.
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

TEST(NicknameTable, HoldsItsEntriesInTheirScripts) {
    const std::vector<std::string>& pseudos = PlayerWorldRank::PSEUDOS();
    ASSERT_EQ(pseudos.size(), 375u);
    // One less than the size: a single name stands in the table twice.
    EXPECT_EQ(std::set<std::string>(pseudos.begin(), pseudos.end()).size(), 374u);

    enum Script { Latin, Han, Kana, Cyrillic, Hangul };
    const auto scriptOf = [](char32_t c) {
        if (c >= 0x4E00 && c <= 0x9FFF) return Han;
        if (c >= 0x3040 && c <= 0x30FF) return Kana;
        if (c >= 0x0400 && c <= 0x04FF) return Cyrillic;
        if (c >= 0xAC00 && c <= 0xD7AF) return Hangul;
        // Latin is the fallback, so accented letters and punctuation land here as well; the ascii
        // flag below tells those names from plain ones.
        return Latin;
    };
    int han = 0, cyrillic = 0, hangul = 0, mixed = 0, plain = 0;
    for (const std::string& name : pseudos) {
        const std::vector<char32_t> chars = Decode(name);
        EXPECT_GE(chars.size(), 2u) << name;
        EXPECT_LE(chars.size(), 15u) << name;
        std::set<Script> scripts;
        bool ascii = true;
        for (char32_t c : chars) {
            scripts.insert(scriptOf(c));
            ascii = ascii && c < 0x80;
        }
        // Tested first so that a name with Han characters and Latin letters counts once, as mixed,
        // and not under Han.
        if (scripts.size() > 1 || (scripts.count(Latin) && !ascii)) {
            ++mixed;
        } else if (scripts.count(Han)) {
            ++han;
        } else if (scripts.count(Cyrillic)) {
            ++cyrillic;
        } else if (scripts.count(Hangul)) {
            ++hangul;
        } else {
            ++plain;
            for (char32_t c : chars) EXPECT_TRUE(std::isalnum(static_cast<int>(c)) || c == '_' || c == '-' || c == '?' || c == ' ') << name;
        }
    }
    EXPECT_EQ(han, 8);
    EXPECT_EQ(cyrillic, 4);
    EXPECT_EQ(hangul, 2);
    EXPECT_EQ(mixed, 4);
    // The four other groups add up to 18, so each of the 375 names is counted exactly once.
    EXPECT_EQ(plain, 375 - 18);
}

}  // namespace
