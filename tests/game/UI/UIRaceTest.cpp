/*
 * Checks what the race HUD shows and does over a race: the best time with its driver, the running
 * time and the two ability buttons. The fixture adds progress managers and in-memory preferences
 * to the race scene, gives the player's kart two ability slots and points the map at test data. A
 * test stores any times it needs, calls MakeHud, and then may start the track, run laps or hold a
 * button. Expected icons are either the fixture's own sprites or those loaded from the kart
 * assets.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/DataAssets/KartAbility.h"
#include "game/Extensions/ZdFloatExtensions.h"
#include "game/DataAssets/KartStats.h"
#include "game/DataAssets/MapData.h"
#include "game/Kart/KartAbilityController.h"
#include "game/UI/Buttons/AbilityButton.h"
#include "game/UI/Buttons/ButtonPress.h"
#include "game/UI/UIRace.h"
#include "game/UI/UITime.h"
#include "game/Utils/BestTimeDataManager.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"
#include "game/support/RaceFixture.h"

namespace {

// An ability that counts its uses.
class CountingAbility : public KartAbility {
public:
    // The kart is ignored: the count alone tells how often a button got through.
    void UseAbility(Kart&) override { ++uses; }
    int uses = 0;
};

// The race fixture's map scene with progress data, the kart table and the race HUD: two time labels and
// two ability buttons over the player's kart's two slots.
class UIRaceTest : public testsupport::RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        // An empty in-memory store is installed before the managers are created, so no time kept
        // from an earlier run can show up.
        previousStore_ = engine::Preferences::SetCurrent(std::make_unique<engine::MemoryPreferencesStore>());
        runtime().BeginCreationBatch();
        engine::GameObject& main = engine::GameObject::Create("Progress");
        bestTimes = &main.AddComponent<BestTimeDataManager>();
        main.AddComponent<DataManager>().bestTimeDataManager = bestTimes;
        main.AddComponent<ResourcesManager>();

        // Stored times for this map are found under this name.
        mapData.mapName = "Meadow";
        mapData.defaultBestTime = {80.5f, "Bolt"};
        map->mapData = &mapData;
        stats.monsterIcon = &playerIcon;
        control->kartStats = &stats;
        // Slot i gets ability i with icon i, so a test can tell the two apart by icon or by use
        // count.
        for (int i = 0; i < 2; ++i) {
            abilities[i].abilitySprite = &abilityIcons[i];
            abilities[i].cooldownTime = 5;
            slots[i] = &kart->gameObject().AddComponent<KartAbilityController>();
            slots[i]->kartAbility = &abilities[i];
        }
        kart->skill1 = slots[0];
        kart->skill2 = slots[1];
        runtime().EndCreationBatch();
    }
    void TearDown() override {
        // The race fixture goes down while the memory store is still current; the earlier store
        // comes back last.
        RaceFixture::TearDown();
        engine::Preferences::SetCurrent(std::move(previousStore_));
    }

    UITime& TimeLabel(engine::GameObject& parent, const char* name) {
        engine::GameObject& go = engine::GameObject::Create(name, &parent.transform());
        UITime& label = go.AddComponent<UITime>();
        label.tTime = &engine::GameObject::Create("Text", &go.transform()).AddComponent<engine::Text>();
        label.spriteIcon = &engine::GameObject::Create("Icon", &go.transform()).AddComponent<engine::UiImage>();
        return label;
    }
    AbilityButton& Ability(engine::GameObject& parent, const char* name) {
        engine::GameObject& go = engine::GameObject::Create(name, &parent.transform());
        AbilityButton& button = go.AddComponent<AbilityButton>();
        button.iAbility = &engine::GameObject::Create("Icon", &go.transform()).AddComponent<engine::UiImage>();
        button.iAbilityCooldown = &engine::GameObject::Create("Cooldown", &go.transform()).AddComponent<engine::UiImage>();
        // The press state sits on the button's own object, and tests set it directly instead of
        // sending a touch.
        button.buttonPress = &go.AddComponent<ButtonPress>();
        return button;
    }
    // The HUD, created as a scene would create it, then started by one frame.
    UIRace& MakeHud() {
        // The parts are linked before the batch closes and the first frame runs, so the HUD starts
        // with complete references.
        runtime().BeginCreationBatch();
        engine::GameObject& go = engine::GameObject::Create("RaceHud");
        hud = &go.AddComponent<UIRace>();
        hud->uiCurrentTime = &TimeLabel(go, "CurrentTime");
        hud->uiBestTime = &TimeLabel(go, "BestTime");
        hud->bAbility1 = &Ability(go, "Ability1");
        hud->bAbility2 = &Ability(go, "Ability2");
        runtime().EndCreationBatch();
        Frames(1);
        return *hud;
    }

    static const engine::Sprite* DriverOf(const char* kart) {
        // The loaded asset is read without a null check, so the name must be that of an existing
        // kart asset.
        return engine::Resources::Load<KartStats>(std::string("DataAssets/Karts/") + kart + "Stats")->monsterIcon;
    }
    const std::string& Text(const engine::Ref<UITime>& label) const { return label->tTime->text; }
    const engine::Sprite* Icon(const engine::Ref<UITime>& label) const { return label->spriteIcon->sprite; }

    BestTimeDataManager* bestTimes = nullptr;
    // The map, the kart and its slots point at the data below, which lives in the fixture and so
    // outlasts TearDown.
    MapData mapData;
    KartStats stats;
    engine::Sprite playerIcon{engine::Image()};
    engine::Sprite abilityIcons[2]{engine::Sprite(engine::Image()), engine::Sprite(engine::Image())};
    CountingAbility abilities[2];
    KartAbilityController* slots[2] = {nullptr, nullptr};
    UIRace* hud = nullptr;

private:
    std::unique_ptr<engine::PreferencesStore> previousStore_;
};

TEST_F(UIRaceTest, WithoutAStoredTimeTheDefaultBestTimeShowsWithItsDriver) {
    MakeHud();
    // 80.5 s is 1 minute, 20 seconds and 50 hundredths.
    EXPECT_EQ(Text(hud->uiBestTime), "01:20:50");
    // Without this check, two missing icons would compare equal.
    ASSERT_NE(DriverOf("Bolt"), nullptr);
    EXPECT_EQ(Icon(hud->uiBestTime), DriverOf("Bolt"));
}

TEST_F(UIRaceTest, TheSmallestStoredTimeShowsWithItsDriverTheFirstAmongEquals) {
    bestTimes->SaveTime("Meadow", {70.0f, "Zippy"});
    bestTimes->SaveTime("Meadow", {65.25f, "Comet"});
    bestTimes->SaveTime("Meadow", {65.25f, "Dash"});
    // The smallest time of all, but on another map, so it must not show.
    bestTimes->SaveTime("Canyon", {10.0f, "Bolt"});
    MakeHud();
    // 65.25 s gives 01:05:25; Comet stored it before Dash and so keeps the icon.
    EXPECT_EQ(Text(hud->uiBestTime), "01:05:25");
    EXPECT_EQ(Icon(hud->uiBestTime), DriverOf("Comet"));
}

TEST_F(UIRaceTest, RaceTimeRunsFromTheStartAndFreezesWhenTheHudHidesAtTheFinish) {
    MakeHud();
    EXPECT_EQ(Text(hud->uiCurrentTime), "00:00:00");
    EXPECT_EQ(Icon(hud->uiCurrentTime), &playerIcon);
    map->StartTrack();
    Frames(45);  // 1.5 s
    // The expected text is made from the fixture's timer, and the next check rules out that both
    // stand at zero.
    EXPECT_EQ(Text(hud->uiCurrentTime), ZdFloatExtensions::ToStringTime(timer->currentTime(), 2));
    EXPECT_NE(Text(hud->uiCurrentTime), "00:00:00");
    // The second lap finishes the race, which hides the HUD.
    Lap();
    Lap();
    EXPECT_FALSE(hud->gameObject().activeSelf());
    // This must be a copy: Text returns a reference to the label's own string, which would later
    // be compared with itself.
    const std::string atFinish = Text(hud->uiCurrentTime);
    Frames(30);
    EXPECT_EQ(Text(hud->uiCurrentTime), atFinish);
}

TEST_F(UIRaceTest, AbilityButtonsShowTheKartsSlotsAndActOnlyWhileTheRaceRuns) {
    MakeHud();
    EXPECT_EQ(hud->bAbility1->iAbility->sprite, &abilityIcons[0]);
    EXPECT_EQ(hud->bAbility2->iAbility->sprite, &abilityIcons[1]);
    // The test works the second button alone, so the first ability's count must still be 0 at the
    // end.
    ButtonPress& press = *hud->bAbility2->buttonPress;
    press.isPressed = true;  // held before the countdown ends
    Frames(5);
    EXPECT_EQ(abilities[1].uses, 0);
    map->StartTrack();
    Frames(5);
    EXPECT_EQ(abilities[1].uses, 1) << "held through: used at once, then the slot cools down";
    EXPECT_EQ(slots[1]->abilityState, KartAbilityController::AbilityState::Cooldown);
    // 160 frames at 30 a second are about 5.3 s: enough for one more use, too short for two.
    Frames(160);  // past the 5-second cooldown: the held button uses it again
    EXPECT_EQ(abilities[1].uses, 2);
    EXPECT_EQ(abilities[0].uses, 0);
    map->trackState = Map::TrackState::Ended;
    // The slot is made ready by hand, so a cooldown cannot be what holds the ability back here.
    slots[1]->abilityState = KartAbilityController::AbilityState::Ready;
    Frames(5);
    EXPECT_EQ(abilities[1].uses, 2);
}

}  // namespace
