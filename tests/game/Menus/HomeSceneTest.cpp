/*
 * Starts the real main scene, waits until it has swapped in the home scene, and works the screens
 * as a player would. Click finds a widget by its path and invokes its button, and the tests then
 * read the kart picker, the selection screen and the map selection. The last test goes through
 * every language table, checks the labels against it and measures their texts with the loaded
 * fonts, first on the home screens and then in a race scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/automation/WidgetPath.h"
#include "engine/data/DataDirectory.h"
#include "engine/data/TempDirectory.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextShaper.h"
#include "game/DataAssets/KartAbility.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/KartAbilityController.h"
#include "game/Kart/Kart.h"
#include "game/KartPicker.h"
#include "game/Menus/MapBanner.h"
#include "game/Menus/MenuMapSelection.h"
#include "game/UI/UICountDown.h"
#include "game/UI/SelectionScreen/SelectionScreen.h"
#include "game/Utils/ResourcesManager.h"
#include "game/Utils/ZdSceneManager.h"
#include "velkit/HubFixture.h"
#include "velkit/I18n/I18nElement.h"
#include "velkit/I18n/I18nManager.h"
#include "velkit/I18n/I18nResourcesManager.h"
#include "velkit/Settings/SettingManager.h"
#include "velkit/Settings/SettingsWindow.h"
#include "velkit/ZDBootstrapper.h"

namespace {

// The game's own hub, main and home scenes over an in-memory store, as the player meets them at start.
class HomeSceneTest : public testsupport::HubFixture {
protected:
    // The data directory must point at the temporary folder before the hub is made. The main scene
    // comes after the hub and starts the swap to the home scene by itself.
    void SetUp() override {
        HubFixture::SetUp();
        // The device key is kept in the data directory: keep it out of the user's.
        previousDataDir_ = engine::DataDirectory::Path();
        engine::DataDirectory::Set(dataDir_.path());
        ZDBootstrapper::ExecuteZDManager();
        ASSERT_TRUE(engine::SceneManager::LoadScene("Main").IsValid());
        auto* swapper = engine::FindObjectOfType<ZdSceneManager>();
        // One frame lets the swap begin. If isLoading were asked before that, it could still be
        // false and the loop below would end with no home scene loaded.
        Frames(1);
        // The wait is capped at 200 frames, so a swap that never finishes fails at the assertion
        // below instead of hanging the run.
        for (int i = 0; i < 200 && swapper->isLoading(); ++i) Frames(1);
        ASSERT_TRUE(engine::SceneManager::GetSceneByName("Home").IsValid());
    }
    // The base class tears down first, while the temporary folder is still the data directory, so
    // late writes do not land in the user's own.
    void TearDown() override {
        HubFixture::TearDown();
        engine::DataDirectory::Set(previousDataDir_);
    }

    // Invokes the button's event directly, without a pointer press, so the interactable state has
    // to be checked by hand. A failed ASSERT returns from this helper only; the calling test
    // carries on after it.
    static void Click(const std::string& path) {
        engine::GameObject* go = engine::WidgetPath::Find(path);
        ASSERT_NE(go, nullptr) << path;
        engine::Button* button = go->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->IsInteractable()) << path;
        button->onClick.Invoke();
    }

private:
    // Destroyed with the fixture, which is after TearDown has pointed the data directory back to
    // the previous path.
    enginetest::TempDirectory dataDir_;
    std::filesystem::path previousDataDir_;
};

// The picker lists the karts in the order given here and keeps only the one on show active. Each
// display kart shares its object name with the template that GetKart looks up.
TEST_F(HomeSceneTest, PickerStandsEveryKartTemplateAndShowsTheFirst) {
    KartPicker* picker = engine::FindObjectOfType<KartPicker>();
    ASSERT_NE(picker, nullptr);
    const std::vector<std::string> karts = {"Blaze", "Bolt", "Comet", "Dash", "Fizz", "Nitro", "Turbo", "Zippy"};
    ASSERT_EQ(picker->availableKarts.size(), karts.size());
    for (size_t i = 0; i < karts.size(); ++i) {
        Kart& kart = *picker->availableKarts[i];
        EXPECT_EQ(kart.gameObject().name(), karts[i]);
        EXPECT_NE(engine::FindObjectOfType<ResourcesManager>()->GetKart(karts[i]), nullptr) << "a template of the same name";
        EXPECT_EQ(kart.gameObject().activeSelf(), i == 0);
        EXPECT_FALSE(kart.kartController->enabled()) << "display karts do not drive";
    }
    // The shown name is separate from the object name: the first kart's object is called Blaze.
    EXPECT_EQ(picker->monsterName->text, "Ember");
    EXPECT_TRUE(engine::FindObjectOfType<SelectionScreen>()->bPlay->IsInteractable());
}

// One step on from the first kart picks the second, Bolt, and Play must hand that kart to the map
// selection.
TEST_F(HomeSceneTest, PlayOpensTheMapSelectionWithEveryMapOfTheTable) {
    Click("HomeCanvas/SelectionScreen/NextKart");
    Click("HomeCanvas/SelectionScreen/Play");
    Frames(2);
    auto* menu = engine::FindObjectOfType<MenuMapSelection>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->pickedKart()->gameObject().name(), "Bolt");
    const int maps = static_cast<int>(engine::FindObjectOfType<ResourcesManager>()->mapDatas.size());
    // Three maps fill a page, and adding 2 rounds the division up: 3 maps give 5 / 3 = 1 page, 4
    // give 6 / 3 = 2.
    EXPECT_EQ(menu->totalPages(), (maps + 2) / 3);
    // Two children of the dot row are not page dots, so they are added to one dot per page.
    EXPECT_EQ(menu->dotsTransform->childCount(), 2 + menu->totalPages());
    ASSERT_TRUE(menu->mapBanners[0]);
    EXPECT_TRUE(menu->mapBanners[0]->unlocked());
    EXPECT_TRUE(menu->mapBanners[0]->bGo->gameObject().activeInHierarchy());
    // With a single map in the table the second slot has no banner to look at.
    if (maps > 1) {
        EXPECT_FALSE(menu->mapBanners[1]->unlocked());
        EXPECT_FALSE(menu->mapBanners[1]->bGo->gameObject().activeInHierarchy()) << "a locked map cannot be started";
    }
    Click("HomeCanvas/MapSelection/Back");
    EXPECT_TRUE(engine::FindObjectOfType<SelectionScreen>() != nullptr);
}

TEST_F(HomeSceneTest, TextsAreTranslatedAndSettingsOpensTheSettingsWindow) {
    KartPicker* picker = engine::FindObjectOfType<KartPicker>();
    while (picker->_selectedKart->gameObject().name() != "Fizz") Click("HomeCanvas/SelectionScreen/NextKart");
    // The label is the translated text of the key "Unlock at Level " with the kart's level number
    // appended.
    EXPECT_EQ(picker->tUnlockLevel->text, "Unlock at Level 5");
    auto* screen = engine::FindObjectOfType<SelectionScreen>();
    screen->OpenBubble(1);
    // The bubble must show the translation for the selected kart's first skill. The second check
    // is needed because a lookup that handed back the key itself would satisfy this one.
    EXPECT_EQ(screen->descriptionAbility->text, ZDManager::instance()->i18nManager()->GetString(
                                                    picker->_selectedKart->skill1->kartAbility->abilityDescription));
    EXPECT_NE(screen->descriptionAbility->text, picker->_selectedKart->skill1->kartAbility->abilityDescription)
        << "the description, not its key";

    // The settings manager with a bare window of its own (the library's window template is not part of
    // the home screens).
    engine::GameObject& hubObject = ZDManager::instance()->gameObject();
    // Added to the hub's own object, which is where settingManager() is then expected to find it.
    SettingManager& settings = hubObject.AddComponent<SettingManager>();
    engine::GameObject& windowObject = engine::GameObject::Create("SettingsWindow", &hubObject.transform());
    settings.settingsWindow = &windowObject.AddComponent<SettingsWindow>();
    // The window has to start hidden, or its being active after the click would prove nothing.
    ASSERT_FALSE(windowObject.activeSelf()) << "the window hides itself when made";
    ASSERT_EQ(ZDManager::instance()->settingManager(), &settings);
    Click("HomeCanvas/SelectionScreen/Settings");
    EXPECT_TRUE(windowObject.activeInHierarchy());
}

// Every screen a player meets (the home scene's, a map's race HUD and result screens, the settings window in
// the hub), in every language: each label with a text element shows its language's text, and no label, nor
// a text that code writes, runs wider than its box with the installed fonts.
TEST_F(HomeSceneTest, EveryScreenSpeaksEveryLanguageAndEveryTextFitsItsBox) {
    I18nManager* i18n = ZDManager::instance()->i18nManager();
    // Held by reference: one table for each language code, mapping a key to its text.
    const auto& tables = i18n->i18NResourcesManager->i18ns;
    engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.Load());
    engine::TextShaper shaper(fonts);
    engine::TextLayout layout(shaper);
    engine::LaidOutText laid;
    // A rectangle's size as it will be laid out: a hidden one has not been yet.
    std::function<engine::Vec2(const engine::RectTransform&)> sizeOf = [&](const engine::RectTransform& rt) {
        // The lambda is a std::function because it calls itself for the parent. A hidden rectangle
        // gets its anchors' share of the parent's size plus sizeDelta: anchors from 0 to 1 in a
        // parent 1000 wide with a sizeDelta of -40 give 960. With equal anchors, sizeDelta alone
        // is the size.
        const engine::Transform* parent = rt.transform().parent();
        const engine::RectTransform* parentRect = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        if (rt.gameObject().activeInHierarchy() || !parentRect) return rt.size();
        return (rt.anchorMax - rt.anchorMin) * sizeOf(*parentRect) + rt.sizeDelta;
    };
    auto expectFits = [&](const engine::TextGraphic& label, const std::string& text, const std::string& code) {
        const engine::Vec2 size = sizeOf(*label.rectTransform());
        // An empty text has nothing to measure, and a box without width gives no limit to hold it
        // to.
        if (text.empty() || size.x <= 0) return;
        // The label's own settings go into the box, so wrapping and automatic sizing count as they
        // would on screen. The largest size is never let below the smallest, and a line spacing of
        // zero or less is taken as 1.
        const engine::TextBox box{size.x, size.y, label.fontSize, label.wordWrap, label.autoSize, label.minSize,
                                  std::max(label.maxSize, label.minSize), label.lineSpacing > 0 ? label.lineSpacing : 1.0f};
        layout.Lay(text, box, laid);
        // Half a unit of slack absorbs rounding: a box 200 wide accepts up to 200.5. Only the
        // width is checked, not the height.
        EXPECT_LE(laid.Width(), size.x + 0.5f) << code << " " << label.gameObject().name() << " \"" << text << "\"";
    };
    // The texts code writes, with the keys they come from.
    auto written = [&](const I18nResourcesManager::Table& table) {
        // Pairs each label with a text it may have to show later. Hidden objects are searched too,
        // and every lookup is guarded because the home and race scenes do not hold the same
        // screens. A key missing from a table makes at() throw, which fails the test.
        std::vector<std::pair<const engine::TextGraphic*, std::string>> out;
        if (auto* picker = engine::FindObjectOfType<KartPicker>(true); picker && picker->tUnlockLevel)
            out.emplace_back(picker->tUnlockLevel.Get(), table.at("Unlock at Level ") + "12");
        // One label shows whichever ability is opened, so every ability text in the table is
        // measured against that same box.
        if (auto* screen = engine::FindObjectOfType<SelectionScreen>(true); screen && screen->descriptionAbility)
            for (const auto& [key, text] : table)
                if (key.starts_with("ABILITY_")) out.emplace_back(screen->descriptionAbility.Get(), text);
        if (auto* countdown = engine::FindObjectOfType<UICountDown>(true); countdown && countdown->tCountdown)
            out.emplace_back(countdown->tCountdown.Get(), table.at("GO!"));
        return out;
    };
    // Runs over the objects loaded at the time of the call, so it has to be called again after
    // another scene is loaded.
    auto walk = [&](const std::string& screens) {
        SCOPED_TRACE(screens);
        const std::vector<I18nElement*> elements = engine::FindObjectsOfType<I18nElement>(true);
        // Guards against an empty pass: with no registered elements, none of the labels would be
        // compared with its translation.
        ASSERT_FALSE(i18n->elements().empty());
        for (const auto& [code, table] : tables) {
            i18n->SetLanguage(code);
            Frames(1);
            // Remembers the labels already measured with their table text, so that the sweep over
            // all labels further down takes only the others.
            std::set<const engine::TextGraphic*> translated;
            for (const I18nElement* element : elements) {
                const engine::GameObject& go = element->gameObject();
                // A translated label is either of two component types, both handled through their
                // shared base.
                const engine::TextGraphic* label = go.GetComponent<engine::Text>();
                if (!label) label = go.GetComponent<engine::TextLabel>();
                ASSERT_NE(label, nullptr) << go.name();
                translated.insert(label);
                // An element under a screen not shown yet translates itself when it first shows.
                const bool registered = std::any_of(i18n->elements().begin(), i18n->elements().end(),
                                                    [&](const auto& e) { return e.Get() == element; });
                // A registered element has already replaced its label's text, so the key comes
                // from the element. One not yet registered still carries the key as its text.
                const std::string key = registered ? element->_key : label->text;
                const auto it = table.find(key);
                ASSERT_NE(it, table.end()) << code << " \"" << key << "\"";
                // An unregistered label still shows its key, so only the fit of its future text
                // can be checked.
                if (registered) {
                    EXPECT_EQ(label->text, it->second) << code;
                }
                expectFits(*label, it->second, code);
            }
            for (const engine::TextGraphic* label : engine::FindObjectsOfType<engine::TextGraphic>(true))
                if (!translated.count(label)) expectFits(*label, label->text, code);
            for (const auto& [label, text] : written(table)) expectFits(*label, text, code);
        }
    };
    // Opened first so that the window's elements are active and take part in the language changes.
    ZDManager::instance()->settingManager()->Show();
    walk("home and settings");
    ASSERT_TRUE(engine::SceneManager::LoadScene("Maps/Canyon").IsValid());
    Frames(1);
    // Switched on by hand so that its label is walked as part of the shown HUD.
    engine::WidgetPath::Find("HUD/SkipButton")->SetActive(true);
    walk("race HUD and result screens");
}

}  // namespace
