/*
 * Runs the kart selection screen against real progress data and a simulated advert network.
 * MakeScreen() builds the karts and widgets, then runs one frame, in which the picker puts the
 * first kart on show and announces it. From there the tests press arrows and buttons and look at
 * the widgets, the stored unlocks and the list of announced names. What is stored decides how a
 * kart is first shown, so levels and unlocks have to be written before MakeScreen(). A test that
 * builds a second scene resets the runtime and clears the data pointer first, or MakeScreen()
 * would take the old progress object for a live one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/DataAssets/KartAbility.h"
#include "game/DataAssets/KartCustomization.h"
#include "game/DataAssets/KartStats.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/Kart/KartAbilityController.h"
#include "game/KartPicker.h"
#include "game/Menus/MenuMapSelection.h"
#include "game/UI/SelectionScreen/SelectionScreen.h"
#include "game/UI/SelectionScreen/SkillUI.h"
#include "game/UI/SelectionScreen/UIKartStats.h"
#include "game/Utils/DataManager.h"
#include "velkit/AdsFixture.h"

namespace {

using Unlock = KartCustomization::UnlockMethod;
using RewardTiming = services::SimulatedAdMediation::RewardTiming;

// The kart selection of the home scene in small: display karts under the picker's stand, the picker with
// its icons and unlock widgets, the selection screen with Play and the ability bubble, and the player's
// progress over the in-memory store; the hub with its advert manager is started only where a test needs it.
class KartPickerTest : public testsupport::AdsFixture {
protected:
    // The defaults describe a free kart, so {"A"} is enough where locking does not matter. The
    // tests give levelUnlock a value just for the Condition method.
    struct KartSpec {
        std::string name;
        Unlock method = Unlock::None;
        int levelUnlock = 0;
    };

    void SetUp() override {
        AdsFixture::SetUp();
        config->AndroidRewarded = "rewarded-unit";
        config->UseBanners = false;
        // The reward test expects the advert to be still showing when it calls Close() itself, so
        // the advert must not end on its own.
        network().settings().headlessCloseAfter = -1;
    }

    // The progress object first, so the screens find it when they wake.
    void MakeProgress() { data = &engine::GameObject::Create("Progress").AddComponent<DataManager>(); }

    // Builds the whole scene in one go: karts first, then the picker, screen and bars that point
    // to them, and last the frame that starts it all. The progress object is made here unless the
    // test already made one to store something in it.
    void MakeScreen(const std::vector<KartSpec>& specs) {
        if (!data) MakeProgress();
        engine::GameObject& stand = engine::GameObject::Create("Stand");
        for (const KartSpec& spec : specs) {
            engine::GameObject& go = engine::GameObject::Create(spec.name, &stand.transform());
            // Karts start hidden, so a kart found active later was switched on by the picker.
            go.SetActive(false);
            auto rule = std::make_shared<KartCustomization>();
            rule->unlockMethod = spec.method;
            rule->levelUnlock = spec.levelUnlock;
            auto stats = std::make_shared<KartStats>();
            // The nickname differs from the object's name, so a test can tell that the label shows
            // the statistics' text: kart "B" must read "B driver".
            stats->nickname = spec.name + " driver";
            stats->monsterIcon = &icon;
            auto& control = go.AddComponent<CarControl>();
            // A kart on display must not drive.
            control.SetEnabled(false);
            control.kartStats = stats.get();
            Kart& kart = go.AddComponent<Kart>();
            kart.kartCustomization = rule.get();
            kart.kartController = &control;
            kart.skill1 = &go.AddComponent<KartAbilityController>();
            kart.skill2 = &go.AddComponent<KartAbilityController>();
            // The karts share the same two abilities, boost in the first slot and jump in the
            // second, so a description or sprite tells which slot it came from.
            kart.skill1->kartAbility = &boost;
            kart.skill2->kartAbility = &jump;
            // The kart is handed bare pointers from get(). The fixture's vectors keep the shared
            // owners alive; without them both assets would be destroyed at the end of this pass
            // and the kart would point to freed memory.
            rules_.push_back(rule);
            stats_.push_back(stats);
        }
        boost.abilityDescription = "ABILITY_BOOST_DESCRIPTION";
        boost.abilitySprite = &boostIcon;
        jump.abilityDescription = "ABILITY_JUMP_DESCRIPTION";

        engine::GameObject& screenObject = engine::GameObject::Create("SelectionScreen");
        picker = &screenObject.AddComponent<KartPicker>();
        // The picker is given the stand and not a list of karts; its availableKarts, which
        // activeKarts() counts, is not filled by the test.
        picker->unlockedTransform = &stand.transform();
        picker->monsterIcon = &Child<engine::UiImage>(screenObject, "MonsterIcon");
        picker->monsterName = &Child<engine::Text>(screenObject, "MonsterName");
        picker->ability1 = &Child<engine::UiImage>(screenObject, "Ability1");
        picker->ability2 = &Child<engine::UiImage>(screenObject, "Ability2");
        picker->bUnlockReward = &Child<engine::Button>(screenObject, "UnlockReward");
        picker->iUnlockPanel = &Child<engine::UiImage>(screenObject, "UnlockPanel");
        picker->tUnlockLevel = &Child<engine::Text>(picker->iUnlockPanel->gameObject(), "Text");
        // Hidden beforehand, so that panelShown() is true only if the picker opened the panel.
        picker->iUnlockPanel->gameObject().SetActive(false);
        // Added before the first frame, so the announcement of the first kart is recorded too; the
        // tests count on it as the first entry.
        picker->onKartSelected.AddListener([this](Kart* kart) { announced.push_back(kart->gameObject().name()); });

        screen = &screenObject.AddComponent<SelectionScreen>();
        screen->bPlay = &Child<engine::Button>(screenObject, "Play");
        bubble = &Child<engine::UiImage>(screenObject, "Bubble").gameObject();
        bubble->SetActive(false);
        screen->bubble = bubble;
        screen->descriptionAbility = &Child<engine::Text>(*bubble, "Description");

        bars = &screenObject.AddComponent<UIKartStats>();
        bars->iSpeed = &Child<engine::UiImage>(screenObject, "Speed");
        bars->iManiability = &Child<engine::UiImage>(screenObject, "Handling");
        bars->iAcceleration = &Child<engine::UiImage>(screenObject, "Acceleration");
        // Has to stay last: the first kart is shown during this frame, and by then the widgets,
        // sprites and descriptions must be in place.
        Frames(1);
    }

    // Makes a named child object carrying one component. The parent matters for the texts: the
    // level text hangs under the unlock panel and the description under the bubble, so they are
    // hidden and scaled along with them.
    template <class T>
    static T& Child(engine::GameObject& parent, const std::string& name) {
        return engine::GameObject::Create(name, &parent.transform()).AddComponent<T>();
    }

    Kart* shown() const { return picker->_selectedKart.Get(); }
    bool rewardButtonShown() const { return picker->bUnlockReward->gameObject().activeSelf(); }
    bool panelShown() const { return picker->iUnlockPanel->gameObject().activeSelf(); }
    bool playEnabled() const { return screen->bPlay->interactable; }
    int activeKarts() const {
        int n = 0;
        for (const auto& kart : picker->availableKarts) n += kart->gameObject().activeSelf();
        return n;
    }

    // Tests compare the addresses of these sprites, so empty images will do. They are two objects
    // to tell the driver's picture from an ability's.
    engine::Sprite icon{engine::Image()};
    engine::Sprite boostIcon{engine::Image()};
    KartAbility boost, jump;
    DataManager* data = nullptr;
    KartPicker* picker = nullptr;
    SelectionScreen* screen = nullptr;
    UIKartStats* bars = nullptr;
    engine::GameObject* bubble = nullptr;
    std::vector<std::string> announced;

private:
    std::vector<std::shared_ptr<KartCustomization>> rules_;
    std::vector<std::shared_ptr<KartStats>> stats_;
};

// Each row stores a level and perhaps an unlock, shows one kart and states which widgets must
// appear. In the fourth row level 2 is below the required 3, so the panel reads "Unlock at Level
// 3" and Play is off. In the last row the kart is already unlocked, so it is playable from the
// start.
TEST_F(KartPickerTest, UnlockRuleDecidesTheButtonThePanelAndPlay) {
    struct Case {
        Unlock method;
        int levelUnlock;
        int storedLevel;
        bool storedUnlocked;
        bool button, panel, play;
        std::string panelText;
    };
    for (const Case& c : {
             Case{Unlock::None, 0, 1, false, false, false, true, ""},
             Case{Unlock::Reward, 0, 1, false, true, false, false, ""},
             Case{Unlock::Reward, 0, 1, true, false, false, true, ""},
             Case{Unlock::Condition, 3, 2, false, false, true, false, "Unlock at Level 3"},
             Case{Unlock::Condition, 3, 9, true, false, false, true, ""},
         }) {
        runtime().Reset();
        // The rows reuse the name "Kart", so an unlock left in the store by one row would open the
        // kart in the next.
        store().DeleteAll();
        data = nullptr;
        announced.clear();
        MakeProgress();
        engine::Preferences::Current().SetInt("LEVEL1", c.storedLevel);
        if (c.storedUnlocked) data->UnlockNumCharacter("Kart");
        MakeScreen({{"Kart", c.method, c.levelUnlock}});
        const std::string label = "rule " + std::to_string(static_cast<int>(c.method));
        EXPECT_EQ(rewardButtonShown(), c.button) << label;
        EXPECT_EQ(panelShown(), c.panel) << label;
        EXPECT_EQ(playEnabled(), c.play) << label;
        if (c.panel) {
            EXPECT_EQ(picker->tUnlockLevel->text, c.panelText);
        }
        // One entry exactly: a kart that was already unlocked, or that stays locked, is not
        // announced a second time.
        EXPECT_EQ(announced, std::vector<std::string>{"Kart"});
    }
}

TEST_F(KartPickerTest, LevelReachedUnlocksTheKartWhenShownAndAnnouncesItAgain) {
    MakeProgress();
    engine::Preferences::Current().SetInt("LEVEL1", 3);
    // The stored level equals the required one, 3, which is already enough. "Never" has the same
    // rule as "Later" but is not put on show, which proves that the showing triggers the unlock.
    MakeScreen({{"Free", Unlock::None}, {"Later", Unlock::Condition, 3}, {"Never", Unlock::Condition, 3}});
    EXPECT_FALSE(data->IsUnlockedKart("Later")) << "not shown yet";
    picker->NextKart();
    // "Later" appears twice for a single NextKart(): once for being shown and once more for its
    // unlock, so listeners see it in its new state.
    EXPECT_EQ(announced, (std::vector<std::string>{"Free", "Later", "Later"}));
    EXPECT_EQ(engine::Preferences::Current().GetInt("KARTNAMELater1", 0), 1);
    EXPECT_TRUE(playEnabled());
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(data->IsUnlockedKart("Never")) << "a kart never shown stays locked";
}

TEST_F(KartPickerTest, ArrowsWrapRoundAndShowOneKartAtATime) {
    MakeScreen({{"A"}, {"B"}, {"C"}});
    EXPECT_EQ(shown()->gameObject().name(), "A");
    EXPECT_EQ(activeKarts(), 1);
    picker->PreviousKart();
    EXPECT_EQ(shown()->gameObject().name(), "C") << "back from the first is the last";
    picker->NextKart();
    EXPECT_EQ(shown()->gameObject().name(), "A") << "on from the last is the first";
    picker->NextKart();
    EXPECT_EQ(shown()->gameObject().name(), "B");
    EXPECT_EQ(activeKarts(), 1);
    EXPECT_EQ(picker->monsterName->text, "B driver");
    EXPECT_EQ(picker->monsterIcon->sprite, &icon);
    EXPECT_EQ(picker->ability1->sprite, &boostIcon);

    runtime().Reset();
    data = nullptr;
    MakeScreen({{"Solo"}});
    // With a single kart, the one to hide and the one to show are the same. The activeSelf() check
    // below catches a picker that would show it first and then hide it.
    picker->NextKart();
    picker->PreviousKart();
    EXPECT_EQ(shown()->gameObject().name(), "Solo");
    EXPECT_TRUE(shown()->gameObject().activeSelf());
}

TEST_F(KartPickerTest, RewardedAdvertUnlocksTheKartOnlyWhenTheRewardCameBeforeTheClose) {
    // The order matters: the store is not emptied between rounds, so the one timing that saves an
    // unlock comes last. Placed earlier, it would leave "Dash" unlocked and the later rounds would
    // find no reward button.
    for (const RewardTiming timing : {RewardTiming::AfterClose, RewardTiming::Never, RewardTiming::BeforeClose}) {
        runtime().Reset();
        data = nullptr;
        announced.clear();
        network().settings().rewardTiming = timing;
        StartAds();
        MakeScreen({{"Dash", Unlock::Reward}});
        ASSERT_TRUE(rewardButtonShown());
        picker->bUnlockReward->onClick.Invoke();
        Frames(2);
        ASSERT_TRUE(network().isShowing());
        network().Close();
        // These frames after the close also give a late reward time to come in, so the AfterClose
        // round shows that it is ignored.
        Frames(3);
        const bool rewarded = timing == RewardTiming::BeforeClose;
        // HasKey() is checked besides the value because GetInt() falls back to 0 and could not
        // tell a missing key from a stored 0.
        EXPECT_EQ(store().HasKey("KARTNAMEDash1"), rewarded);
        EXPECT_EQ(engine::Preferences::Current().GetInt("KARTNAMEDash1", 0), rewarded ? 1 : 0);
        EXPECT_EQ(rewardButtonShown(), !rewarded);
        EXPECT_EQ(playEnabled(), rewarded);
        EXPECT_EQ(announced.size(), rewarded ? 2u : 1u) << "the unlocked kart is put on show again";
    }
}

TEST_F(KartPickerTest, NoAdvertReadyLeavesTheKartLocked) {
    // Set before StartAds(), so that no advert is ever filled. The click then has nothing to show,
    // and the button stays for another try.
    network().settings().fillRate = 0;
    StartAds();
    MakeScreen({{"Dash", Unlock::Reward}});
    picker->bUnlockReward->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(data->IsUnlockedKart("Dash"));
    EXPECT_TRUE(rewardButtonShown());
}

TEST_F(KartPickerTest, StatBarsFillBetweenEachStatisticsBounds) {
    MakeScreen({{"Kart"}});
    // A bar shows (value - minimum) / (maximum - minimum). MakeScreen() leaves the statistics at
    // their defaults: a speed of 100 between 50 and 200 fills a third, a maniability of 150
    // between 100 and 200 fills half, and an acceleration of 1 between 0.3 and 2 about 0.41.
    // Changing a default in KartStats changes these numbers.
    EXPECT_FLOAT_EQ(bars->iSpeed->fillAmount, (100.0f - 50) / 150);
    EXPECT_FLOAT_EQ(bars->iManiability->fillAmount, (150.0f - 100) / 100);
    EXPECT_FLOAT_EQ(bars->iAcceleration->fillAmount, (1.0f - 0.3f) / 1.7f);
}

TEST_F(KartPickerTest, PlayOpensTheMapSelectionWithTheKartOnShow) {
    MakeScreen({{"A"}, {"B"}});
    engine::GameObject& menuObject = engine::GameObject::Create("MapSelection");
    menuObject.SetActive(false);
    MenuMapSelection& menu = menuObject.AddComponent<MenuMapSelection>();
    screen->menuMapSelection = &menu;
    // Moves on to "B", so that handing over the first kart regardless of the choice would fail.
    picker->NextKart();
    screen->bPlay->onClick.Invoke();
    EXPECT_TRUE(menuObject.activeSelf());
    EXPECT_EQ(menu.pickedKart(), shown());
    EXPECT_EQ(menu.selectionScreen.Get(), screen);
    EXPECT_FALSE(screen->gameObject().activeSelf());
}

// The ability icons with their real input path: the icon's press opens the bubble, the release over it
// (the button's click) closes it.
TEST_F(KartPickerTest, HoldingAnAbilityIconShowsItsBubble) {
    MakeScreen({{"Kart"}});
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    std::vector<SkillUI*> icons;
    for (int slot = 1; slot <= 2; ++slot) {
        engine::GameObject& go = engine::GameObject::Create("Ability" + std::to_string(slot), &canvas.transform());
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.sizeDelta = {200, 200};
        // The icons are 200 wide with positions at x 300 and 600, so they do not overlap and a
        // press at (300, 300) reaches the first one alone.
        rt.SetAnchoredPosition({slot * 300.0f, 300});
        go.AddComponent<engine::UiImage>();
        SkillUI& skill = go.AddComponent<SkillUI>();
        // Slots count from 1, as in the OpenBubble() calls below.
        skill.abilityID = slot;
        skill.bAbility = &go.AddComponent<engine::Button>();
        icons.push_back(&skill);
    }
    Frames(2);
    engine::UiSystem& ui = engine::UiSystem::Get();
    // Pointer events are matched against the laid-out rectangles, so the layout has to be up to
    // date before the first press.
    ui.Layout();
    ui.HandlePointer({0, engine::PointerEvent::Phase::Down, {300, 300}});
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_EQ(screen->descriptionAbility->text, "ABILITY_BOOST_DESCRIPTION");
    EXPECT_EQ(bubble->transform().localScale(), engine::Vec3(1, 1, 1));
    ui.HandlePointer({0, engine::PointerEvent::Phase::Up, {300, 300}});
    EXPECT_FALSE(bubble->activeSelf());

    screen->OpenBubble(2);
    EXPECT_EQ(bubble->transform().localScale(), engine::Vec3(-1, 1, 1)) << "mirrored toward the second icon";
    // The text is a child of the bubble, so the bubble's -1 on x would mirror its letters. A -1 of
    // its own cancels that, since -1 x -1 = 1, and the text stays readable.
    EXPECT_EQ(screen->descriptionAbility->transform().localScale(), engine::Vec3(-1, 1, 1));
    EXPECT_EQ(screen->descriptionAbility->text, "ABILITY_JUMP_DESCRIPTION");
    // The bubble is still open for slot 2, so this call changes nothing; it must be closed before
    // another ability can be described.
    screen->OpenBubble(1);
    EXPECT_EQ(screen->descriptionAbility->text, "ABILITY_JUMP_DESCRIPTION") << "an open bubble stays as it is";
}

}  // namespace
