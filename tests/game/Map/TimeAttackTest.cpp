/*
 * Runs whole time-attack races against a map, a player's kart and two result screens built in
 * code, and checks what each race leaves behind. A test sets the stored or default times, then
 * Race starts a game and fires the map's track-ended event with a finishing time. The mode
 * compares that time with the kart's own best, or with the map's default when the kart has none.
 * It then opens the win or lose screen, stores a winning time and updates level, score and
 * analytics, all of which the tests read back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/DataAssets/KartStats.h"
#include "game/DataAssets/MapData.h"
#include "game/Game.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/Map/Map.h"
#include "game/Map/TimeAttack.h"
#include "game/Menus/MenuLose.h"
#include "game/Menus/MenuWin.h"
#include "game/Player/Player.h"
#include "game/UI/UITime.h"
#include "game/Utils/BestTimeDataManager.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"
#include "velkit/HubFixture.h"

namespace {

using Rank = RankingSystem::Rank;
using BestTime = BestTimeDataManager::BestTime;

// One map with a default best time of 60 s and the rank table Bronze 90, Silver 80, Gold 70, Platinum 60;
// the player's kart "Comet"; the two result screens, inactive as the map scene holds them.
class TimeAttackTest : public testsupport::HubFixture {
protected:
    // The components and the references between them are made inside one creation batch, and the
    // mode is added only after the batch has ended. InitGameMode relies on what came before it:
    // the game knows its map, and the player already has the kart "Comet" that the mode is told to
    // race.
    void SetUp() override {
        HubFixture::SetUp();
        StartHub();
        mapData.mapName = "Meadow";
        mapData.sceneName = "Meadow";
        mapData.defaultBestTime = {60, "Blaze"};
        // The entries are out of order on purpose of the lookup, not of the reader: a time must
        // earn the tightest limit it meets. For 75, the first listed limit it meets is Bronze's
        // 90, yet the tests expect Silver.
        mapData.rankRequiredTimes = {{Rank::Gold, 70}, {Rank::Bronze, 90}, {Rank::Platinum, 60}, {Rank::Silver, 80}};
        icon = engine::Resources::Load<engine::Sprite>("Sprites/Monsters/Comet");
        stats.monsterIcon = icon;

        runtime().BeginCreationBatch();
        engine::GameObject& main = engine::GameObject::Create("Main");
        best = &main.AddComponent<BestTimeDataManager>();
        data = &main.AddComponent<DataManager>();
        data->bestTimeDataManager = best;
        main.AddComponent<ResourcesManager>().mapDatas.push_back(&mapData);
        game = &main.AddComponent<Game>();

        engine::GameObject& mapObject = engine::GameObject::Create("Map");
        map = &mapObject.AddComponent<Map>();
        map->mapData = &mapData;
        game->SetMap(map);

        engine::GameObject& playerObject = engine::GameObject::Create("Player");
        Player& player = playerObject.AddComponent<Player>();
        engine::GameObject& kartObject = engine::GameObject::Create("Comet", &playerObject.transform());
        CarControl& control = kartObject.AddComponent<CarControl>();
        control.kartStats = &stats;
        Kart& kart = kartObject.AddComponent<Kart>();
        kart.kartController = &control;
        player.playerKart = &kart;

        win = &Screen<MenuWin>("MenuWin");
        win->tScore = &Label(win->gameObject(), "Score");
        win->uiTime = &Time(win->gameObject(), "Time");
        lose = &Screen<MenuLose>("MenuLose");
        lose->uiCurrentTime = &Time(lose->gameObject(), "Current");
        lose->uiBestTime = &Time(lose->gameObject(), "Best");
        runtime().EndCreationBatch();

        mode = &mapObject.AddComponent<TimeAttack>();
        mode->InitGameMode("Comet", -1);  // no spawn point: the kart above stays the player's
    }

    // The object is switched off before the component is added, so the screen first becomes active
    // when a race result opens it.
    template <class T>
    T& Screen(const std::string& name) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetActive(false);
        return go.AddComponent<T>();
    }
    static engine::Text& Label(engine::GameObject& parent, const std::string& name) {
        return engine::GameObject::Create(name, &parent.transform()).AddComponent<engine::Text>();
    }
    // Both parts of the time display are real children, because the tests read the formatted time
    // from tTime and the kart's icon from spriteIcon.
    static UITime& Time(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& go = engine::GameObject::Create(name, &parent.transform());
        UITime& time = go.AddComponent<UITime>();
        time.tTime = &Label(go, "Text");
        time.spriteIcon = &engine::GameObject::Create("Icon", &go.transform()).AddComponent<engine::UiImage>();
        return time;
    }

    // One race of the player's kart ending in `time`.
    void Race(float time) {
        // The game must be started before the track ends, so that the result lands in an analytics
        // record. The level is read again for each race, since the race before has raised it.
        ZDManager::instance()->OnGameStarted(data->GetLevel());
        map->onTrackEnded.Invoke(time);
    }
    // As the tests use them, id 0 counts losses, 1 a new Bronze time and 2 a new Silver time. Id 3
    // must stay at zero when the Gold in the list belongs to another kart.
    int customEvent(int id) { return ZDManager::instance()->analyticsManager()->GetEventCount("custom_event_" + std::to_string(id)); }
    // Needed between two races in one test: a screen left open by the first would hide which
    // screen the second one opened.
    void ShowNoScreens() {
        win->gameObject().SetActive(false);
        lose->gameObject().SetActive(false);
    }

    // The map and the kart's controller point at these two members, so a test can still change the
    // default best time after SetUp and before its race.
    MapData mapData;
    KartStats stats;
    const engine::Sprite* icon = nullptr;
    BestTimeDataManager* best = nullptr;
    DataManager* data = nullptr;
    Game* game = nullptr;
    Map* map = nullptr;
    TimeAttack* mode = nullptr;
    MenuWin* win = nullptr;
    MenuLose* lose = nullptr;
};

// 59.9 is under the default of 60, so the kart wins with no time of its own stored. The text reads
// minutes, seconds and hundredths, hence 00:59:90.
TEST_F(TimeAttackTest, FirstRaceBeatsTheMapsDefaultBestTime) {
    Race(59.9f);
    EXPECT_TRUE(win->gameObject().activeSelf());
    EXPECT_FALSE(lose->gameObject().activeSelf());
    EXPECT_EQ(win->uiTime->tTime->text, "00:59:90");
    EXPECT_EQ(win->uiTime->spriteIcon->sprite, icon);
    EXPECT_EQ(win->tScore->text, "0") << "the old total, counted up from there";
    EXPECT_EQ(best->GetTimes("Meadow"), std::vector<BestTime>{BestTime(59.9f, "Comet")});
    // 59.9 is within Platinum's 60, and Platinum is worth 50 points. It is the one stored time, so
    // it makes up the whole total.
    EXPECT_EQ(best->GetTotalMapScore(), 50);
    EXPECT_EQ(data->GetLevel(), 2);
    EXPECT_EQ(data->GetMapNumber(), 2);
    const auto& games = ZDManager::instance()->analyticsManager()->games();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].status, "WIN");
}

// Only a strictly smaller time wins. 60.0 against 60 is a loss, and nothing is stored for the map.
TEST_F(TimeAttackTest, ATieLosesAndShowsTheDefaultHoldersIcon) {
    Race(60.0f);
    EXPECT_FALSE(win->gameObject().activeSelf());
    EXPECT_TRUE(lose->gameObject().activeSelf());
    EXPECT_EQ(lose->uiCurrentTime->tTime->text, "01:00:00");
    EXPECT_EQ(lose->uiCurrentTime->spriteIcon->sprite, icon);
    EXPECT_EQ(lose->uiBestTime->tTime->text, "01:00:00");
    // No kart named Blaze exists in this scene, so the holder's icon has to come from the stats
    // asset found by name.
    const KartStats* blaze = engine::Resources::Load<KartStats>("DataAssets/Karts/BlazeStats");
    ASSERT_NE(blaze, nullptr);
    EXPECT_EQ(lose->uiBestTime->spriteIcon->sprite, blaze->monsterIcon);
    EXPECT_TRUE(best->GetTimes("Meadow").empty());
    EXPECT_EQ(customEvent(0), 1);
    // A loss is a completed game and a level all the same.
    EXPECT_EQ(data->GetLevel(), 2);
    EXPECT_EQ(ZDManager::instance()->analyticsManager()->games().at(0).status, "WIN");
}

TEST_F(TimeAttackTest, LaterRacesAreJudgedAgainstTheKartsOwnBest) {
    best->SaveTime("Meadow", {50, "Blaze"});
    Race(59.9f);
    ASSERT_TRUE(win->gameObject().activeSelf()) << "other karts' times do not count";
    ShowNoScreens();
    Race(59.95f);
    EXPECT_TRUE(lose->gameObject().activeSelf()) << "judged against its own 59.9";
    EXPECT_EQ(lose->uiBestTime->tTime->text, "00:59:90");
    ShowNoScreens();
    Race(59.8f);
    EXPECT_TRUE(win->gameObject().activeSelf());
    // A kart keeps one record per map. 59.8 takes the place of 59.9, and Blaze's entry stays
    // first.
    EXPECT_EQ(best->GetTimes("Meadow"), (std::vector<BestTime>{BestTime(50, "Blaze"), BestTime(59.8f, "Comet")}));
    // Three races, won or lost, each raise the level by one, from 1 to 4.
    EXPECT_EQ(data->GetLevel(), 4);
}

// The default is raised to 100 so that 85 can win; against the usual 60 it would lose and never be
// stored. The points seen here are 32 for Gold, 15 for Silver, 7 for Bronze and 0 for a time
// outside every limit.
TEST_F(TimeAttackTest, MapScoreIsTheSumOfTheRankPointsOfItsBestTimes) {
    mapData.defaultBestTime = {100, "Blaze"};
    best->SaveTime("Meadow", {65, "Blaze"});  // Gold
    best->SaveTime("Meadow", {95, "Bolt"});   // no rank
    Race(85);                                 // Bronze
    EXPECT_EQ(best->GetMapScores(), (BestTimeDataManager::MapScores{{"Meadow", 32 + 0 + 7}}));
    // The label still starts from 0 although Blaze's Gold was stored beforehand, so saving a time
    // does not by itself raise the total that the count starts from.
    EXPECT_EQ(win->tScore->text, "0");
    Race(75);  // Silver now
    // Comet's 75 replaces its 85, so 15 points stand in for the 7 and the total goes from 39 to
    // 47.
    EXPECT_EQ(best->GetTotalMapScore(), 32 + 15);
}

// Each race here beats the mark before it (100, then 85, then 75), so every one is a win and the
// loss event stays at zero.
TEST_F(TimeAttackTest, RankEventCarriesTheNewTimesOwnRank) {
    mapData.defaultBestTime = {100, "Blaze"};
    Race(85);  // appended: Bronze
    EXPECT_EQ(customEvent(1), 1);
    best->SaveTime("Meadow", {65, "Blaze"});  // another kart's Gold, now last in the list
    Race(75);  // replaced in place: Silver, whatever the last record earns
    // Comet's record sits before Blaze's in the list. A rank read from the last entry would be
    // Blaze's Gold and would count under id 3 instead of id 2.
    EXPECT_EQ(customEvent(2), 1);
    EXPECT_EQ(customEvent(3), 0);
    Race(55);  // Platinum sends nothing
    EXPECT_EQ(customEvent(3), 0);
    EXPECT_EQ(customEvent(0), 0);
}

}  // namespace
