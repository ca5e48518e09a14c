/*
 * Puts the win and lose screens together from bare objects and checks what they show, what they
 * store and when the rating prompt comes up. Build creates the progress managers and unlock rules,
 * the Make helpers assemble a screen around them, and a Display call then shows it. The level goes
 * in through the store and must be set before that call, since the unlock gauge and the prompt
 * depend on it. Delayed effects are reached by running frames, while the navigation checks look
 * right after the click.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/DataAssets/KartCustomization.h"
#include "game/Menus/MenuLose.h"
#include "game/Menus/MenuWin.h"
#include "game/Menus/MenuWorldRank.h"
#include "game/UI/PlayerWorldRank.h"
#include "game/UI/UITime.h"
#include "game/UI/UnlockPopup.h"
#include "game/Utils/BestTimeDataManager.h"
#include "game/Utils/DataManager.h"
#include "support/ProgressFixture.h"
#include "game/Utils/WorldRankDataManager.h"
#include "velkit/Packages/RatePopup/ZDRatePopup.h"

namespace {

using Unlock = KartCustomization::UnlockMethod;

// The player's progress and a result screen's parts: an unlock popup over three unlock rules, a rating
// prompt and, for the win screen, its board, Next button and world ranking.
class ResultScreens : public testsupport::ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        Build();
    }

    // Runs again after a runtime reset, so it empties rules_ first; otherwise the rules would pile
    // up and the indices used by the tests would no longer match.
    void Build() {
        rules_.clear();
        engine::GameObject& progress = engine::GameObject::Create("Progress");
        best_ = &progress.AddComponent<BestTimeDataManager>();
        data_ = &progress.AddComponent<DataManager>();
        data_->bestTimeDataManager = best_;
        // The levels are chosen for the popup test: a Reward rule that must be passed over, and
        // two Condition rules at level 6 to show which of two equals wins.
        rules_.push_back(Rule(Unlock::Condition, 3));
        rules_.push_back(Rule(Unlock::Reward, 4));
        rules_.push_back(Rule(Unlock::Condition, 6));
        rules_.push_back(Rule(Unlock::Condition, 6));
    }

    std::shared_ptr<KartCustomization> Rule(Unlock method, int level) {
        auto rule = std::make_shared<KartCustomization>();
        rule->unlockMethod = method;
        rule->levelUnlock = level;
        return rule;
    }

    static engine::Text& Label(engine::GameObject& parent, const std::string& name) {
        return engine::GameObject::Create(name, &parent.transform()).AddComponent<engine::Text>();
    }

    UnlockPopup& MakePopup(engine::GameObject& screen) {
        engine::GameObject& go = engine::GameObject::Create("UnlockPopup", &screen.transform());
        UnlockPopup& popup = go.AddComponent<UnlockPopup>();
        // The popup is handed plain pointers, so rules_ has to keep the rules alive as long as a
        // popup uses them.
        for (const auto& rule : rules_) popup.karts.push_back(rule.get());
        popup.monsterIcon = &engine::GameObject::Create("Icon", &go.transform()).AddComponent<engine::UiImage>();
        popup.iUnlockGauge = &engine::GameObject::Create("Gauge", &go.transform()).AddComponent<engine::UiImage>();
        popup.tUnlocked = &Label(go, "Unlocked");
        popup.bSee = &engine::GameObject::Create("See", &go.transform()).AddComponent<engine::Button>();
        return popup;
    }

    ZDRatePopup& MakeRatePopup(engine::GameObject& screen) {
        engine::GameObject& go = engine::GameObject::Create("RatePopup", &screen.transform());
        // Starts hidden, so that finding it active later means that a screen asked for the rating.
        go.SetActive(false);
        return go.AddComponent<ZDRatePopup>();
    }

    UITime& MakeTime(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& go = engine::GameObject::Create(name, &parent.transform());
        UITime& time = go.AddComponent<UITime>();
        time.tTime = &Label(go, "Time");
        return time;
    }

    // The win screen, inactive as the map scene holds it.
    MenuWin& MakeWin() {
        engine::GameObject& go = engine::GameObject::Create("MenuWin");
        go.SetActive(false);
        MenuWin& win = go.AddComponent<MenuWin>();
        engine::GameObject& board = engine::GameObject::Create("LeaderBoard", &go.transform());
        win.leaderBoard = &board;
        win.tScore = &Label(board, "Score");
        win.uiTime = &MakeTime(board, "UITime");
        win.bNext = &engine::GameObject::Create("Next", &board.transform()).AddComponent<engine::Button>();
        // The unlock popup hangs under the board and disappears with it when Next is clicked. The
        // rating prompt and the world ranking hang under the screen itself, so hiding the board
        // leaves them alone.
        win.unlockPopup = &MakePopup(board);
        win.ratePopup = &MakeRatePopup(go);
        engine::GameObject& rankGo = engine::GameObject::Create("WorldRank", &go.transform());
        rankGo.SetActive(false);
        rankGo.AddComponent<WorldRankDataManager>();
        MenuWorldRank& rank = rankGo.AddComponent<MenuWorldRank>();
        // The rows are enough here: the tests look at the ranking right after the click and never
        // play its climb, so no animator or buttons are attached.
        for (int i = 0; i < 11; ++i) {
            engine::GameObject& row = engine::GameObject::Create("Row", &rankGo.transform());
            PlayerWorldRank& player = row.AddComponent<PlayerWorldRank>();
            player.rank = &Label(row, "Rank");
            player.playerName = &Label(row, "Name");
            player.score = &Label(row, "Score");
            rank.players.emplace_back(&player);
        }
        win.menuWorldRank = &rank;
        return win;
    }

    MenuLose& MakeLose() {
        engine::GameObject& go = engine::GameObject::Create("MenuLose");
        go.SetActive(false);
        MenuLose& lose = go.AddComponent<MenuLose>();
        lose.uiCurrentTime = &MakeTime(go, "Current");
        lose.uiBestTime = &MakeTime(go, "Best");
        lose.tScore = &Label(go, "Score");
        lose.unlockPopup = &MakePopup(go);
        lose.ratePopup = &MakeRatePopup(go);
        return lose;
    }

    // Writes the stored key directly, which lets a test jump to a level without playing up to it.
    void SetLevel(int level) { store().SetInt("LEVEL1", level); }
    int mapNumber() { return data_->GetMapNumber(); }

    DataManager* data_ = nullptr;
    BestTimeDataManager* best_ = nullptr;
    std::vector<std::shared_ptr<KartCustomization>> rules_;
};

TEST_F(ResultScreens, UnlockPopupShowsTheNextKartByLevel) {
    struct Case {
        int level;
        int rule;  // index in rules_, -1 for a hidden popup
        bool see;
        float gauge;
    };
    engine::GameObject& screen = engine::GameObject::Create("Screen");
    UnlockPopup& popup = MakePopup(screen);
    // The gauge is the level divided by the next Condition level. Level 2 gives 2/3, and level 3
    // meets the rule, so See replaces the gauge. Level 4 skips the Reward rule and aims at 6,
    // giving 4/6. At 7 no rule is left and the popup hides.
    for (const Case& c : {Case{2, 0, false, 2.0f / 3}, Case{3, 0, true, 0}, Case{4, 2, false, 4.0f / 6},
                          Case{6, 2, true, 0}, Case{7, -1, false, 0}}) {
        SCOPED_TRACE(c.level);
        SetLevel(c.level);
        // One popup serves all the cases, so each call must also undo the state the previous level
        // left, such as bringing the gauge back at level 4 after See was shown at 3.
        popup.InitPopup();
        if (c.rule < 0) {
            EXPECT_FALSE(popup.gameObject().activeSelf());
            continue;
        }
        EXPECT_TRUE(popup.gameObject().activeSelf());
        EXPECT_EQ(popup.GetNextUnlockedKart(), rules_[static_cast<size_t>(c.rule)].get()) << "the first of equals";
        EXPECT_EQ(popup.bSee->gameObject().activeSelf(), c.see);
        EXPECT_EQ(popup.tUnlocked->gameObject().activeSelf(), c.see);
        EXPECT_EQ(popup.iUnlockGauge->gameObject().activeSelf(), !c.see);
        // The fill is compared only while the gauge is visible; the 0 in the other cases is just a
        // filler.
        if (!c.see) {
            EXPECT_FLOAT_EQ(popup.iUnlockGauge->fillAmount, c.gauge);
        }
    }
}

TEST_F(ResultScreens, WinScreenAdvancesTheMapAndCountsTheScoreUp) {
    SetLevel(3);
    MenuWin& win = MakeWin();
    win.DisplayTime(59.9f, nullptr);
    win.DisplayTotalScore(10, 57);
    EXPECT_TRUE(win.gameObject().activeSelf());
    // Hundredths are shown, so 59.9 stays below the minute as 59:90.
    EXPECT_EQ(win.uiTime->tTime->text, "00:59:90");
    EXPECT_EQ(mapNumber(), 2);
    EXPECT_EQ(win.tScore->text, "10");
    EXPECT_TRUE(win.unlockPopup->gameObject().activeSelf());

    RunFor(1.05);
    // 5 % of the 47 points gained is 2.35, so the count stands at 12.35 and is shown as 12.
    EXPECT_EQ(win.tScore->text, "12") << "the count starts 5 % of the way";
    std::vector<int> shown;
    // Reads the label after every frame and keeps a value only when it differs from the last one.
    // The sorted check then proves that the count never steps back, and the size check that it
    // passes through values instead of jumping to 57.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        const int value = std::stoi(win.tScore->text);
        if (shown.empty() || shown.back() != value) shown.push_back(value);
    }
    EXPECT_EQ(shown.back(), 57);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(shown.size(), 5u);
}

TEST_F(ResultScreens, EqualTotalsShowTheTotalWithNoCount) {
    MenuWin& win = MakeWin();
    win.DisplayTotalScore(40, 40);
    // Gives a counter time to run, so that the scale checked below would have a chance to be
    // disturbed.
    RunFor(4);
    EXPECT_EQ(win.tScore->text, "40");
    EXPECT_FLOAT_EQ(win.tScore->transform().localScale().x, 1.0f) << "no bounce: no counter ran";
}

TEST_F(ResultScreens, NextLeadsToTheWorldRankingOnce) {
    MenuWin& win = MakeWin();
    win.DisplayTotalScore(0, 32);
    // Clicked with no frame in between, so the navigation does not depend on the score count
    // having finished.
    win.bNext->onClick.Invoke();
    EXPECT_FALSE(win.leaderBoard->activeSelf());
    // activeSelf is the button's own flag, so this does not follow from the hidden board: Next is
    // switched off separately.
    EXPECT_FALSE(win.bNext->gameObject().activeSelf());
    EXPECT_TRUE(win.menuWorldRank->gameObject().activeSelf());
    // The new total is stored at the click itself, before any time passes on the ranking.
    EXPECT_EQ(store().GetInt("OLD_SCORE1"), 32);
    const int rank = store().GetInt("RANK1");

    // A second click before the navigation ends changes nothing.
    store().SetInt("OLD_SCORE1", 0);
    win.bNext->onClick.Invoke();
    EXPECT_EQ(store().GetInt("OLD_SCORE1"), 0);
    EXPECT_EQ(store().GetInt("RANK1"), rank);
}

TEST_F(ResultScreens, LoseScreenShowsBothTimesAndTheTotalScore) {
    best_->SetMapScore("Map1", 22);
    best_->SetMapScore("Map2", 15);
    MenuLose& lose = MakeLose();
    // Set after the screen is built, yet the gauge below follows it, because the level is read at
    // the showing.
    SetLevel(2);
    lose.DisplayTime(61.5f, nullptr, 60.0f, nullptr);
    EXPECT_TRUE(lose.gameObject().activeSelf());
    EXPECT_EQ(mapNumber(), 2);
    // 61.5 s is one minute, one second and 50 hundredths.
    EXPECT_EQ(lose.uiCurrentTime->tTime->text, "01:01:50");
    EXPECT_EQ(lose.uiBestTime->tTime->text, "01:00:00");
    // The total is the sum of the stored map scores, 22 + 15, and has nothing to do with the times
    // passed in.
    EXPECT_EQ(lose.tScore->text, "37");
    EXPECT_FLOAT_EQ(lose.unlockPopup->iUnlockGauge->fillAmount, 2.0f / 3);
}

TEST_F(ResultScreens, RatingPromptIsAskedForFromLevelFive) {
    // One level on each side of the threshold, tried on both screens since each has its own
    // prompt.
    for (int level : {4, 5}) {
        SCOPED_TRACE(level);
        for (bool won : {true, false}) {
            // The order matters: the old scene goes first, then the stored progress, so that a
            // prompt shown in one round cannot count in the next. Only then are the managers built
            // again, which also replaces the stale data_ and best_.
            runtime().Reset();
            store().DeleteAll();
            Build();
            SetLevel(level);
            ZDRatePopup* prompt = nullptr;
            if (won) {
                MenuWin& win = MakeWin();
                prompt = win.ratePopup.Get();
                win.DisplayTotalScore(0, 7);
            } else {
                MenuLose& lose = MakeLose();
                prompt = lose.ratePopup.Get();
                lose.DisplayTime(70, nullptr, 60, nullptr);
            }
            Frames(1);
            EXPECT_EQ(prompt->gameObject().activeSelf(), level >= 5);
            // The static flag must agree with the object: it stays false when the level is too low
            // for a prompt.
            EXPECT_EQ(ZDRatePopup::GetRatePopupShown(), level >= 5);
        }
    }
}

}  // namespace
