/*
 * Exercises the settings window over a full hub: its opening and closing, sound and haptics
 * controls, language list, version line and template choice. MakeSettingsHub reads the store, the
 * configuration and the translation tables while it builds the window, so a test prepares these
 * first. Controls are then moved as a player would, and the outcome is read back from the sound
 * manager, the data manager and the store. Two tests build a second hub, which needs
 * runtime().Reset() in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/device/DeviceInfo.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "velkit/Abstracts/ADataManager.h"
#include "velkit/I18n/LangSelector.h"
#include "velkit/Settings/SettingsFixture.h"
#include "velkit/ZDBootstrapper.h"

namespace {

class SettingsWindowTest : public testsupport::SettingsFixture {
protected:
    // Looks at the object's own flag and not at its parents, so a row can count as shown while the
    // whole window is hidden.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go->activeSelf(); }
    // The same question for a component, answered by the object it sits on. A row whose parent is
    // hidden still counts as shown here.
    template <class T>
    static bool Shown(const engine::Ref<T>& c) {
        return c->gameObject().activeSelf();
    }
    // The selectors under the language page, in sibling order.
    static std::vector<LangSelector*> Selectors(SettingsWindow& window) {
        // Children without a LangSelector are skipped, so indexes count selectors and not
        // children.
        std::vector<LangSelector*> out;
        for (engine::Transform* child : window.langsContent->children())
            if (auto* s = child->gameObject().GetComponent<LangSelector>()) out.push_back(s);
        return out;
    }
    // Removes every table whose code is not listed. It has to run through the hook of
    // MakeSettingsHub, before the window builds its language list. Codes are compared exactly, so
    // "en" would not keep "EN".
    static void Keep(I18nResourcesManager& resources, const std::vector<std::string>& codes) {
        std::erase_if(resources.i18ns, [&](const auto& entry) {
            return std::find(codes.begin(), codes.end(), entry.first) == codes.end();
        });
    }
};

TEST_F(SettingsWindowTest, StartsHiddenUnderItsManagerAndShowsItsMainPage) {
    SettingsWindow& window = MakeSettingsHub();
    SettingManager* settings = ZDManager::instance()->settingManager();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(window.transform().parent(), &settings->transform());
    EXPECT_EQ(window.zdManager.Get(), ZDManager::instance());
    EXPECT_FALSE(window.gameObject().activeSelf());
    // The panel's own flag is already set while the window is hidden; the window does not wait for
    // Show to lay itself out.
    EXPECT_TRUE(Shown(window.panelBts));
    EXPECT_EQ(log.Errors(), 0);

    settings->Show();
    EXPECT_TRUE(window.gameObject().activeInHierarchy());
    Tap(window.bLang);
    EXPECT_FALSE(Shown(window.buttonsParent));
    EXPECT_TRUE(window.langsContent->gameObject().activeSelf());
    // A tap on the backdrop closes the whole window from the language page too, and does not
    // merely step back to the main page.
    Tap(window.bCloseBlackBG);
    EXPECT_FALSE(window.gameObject().activeSelf());
    // It always opens on its main page.
    settings->Show();
    EXPECT_TRUE(Shown(window.buttonsParent));
    EXPECT_FALSE(window.langsContent->gameObject().activeSelf());
    Tap(window.bClose);
    EXPECT_FALSE(window.gameObject().activeSelf());
}

TEST_F(SettingsWindowTest, TheGameStartsWithTheWindowInItsHub) {
    engine::Resources::Clear();
    // This hub comes from the game's own start-up path and not from MakeSettingsHub, so the
    // managers and templates checked below are those the bootstrapper provides.
    ZDBootstrapper::ExecuteZDManager();
    SettingManager* settings = ZDManager::instance()->settingManager();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->settingsWindow);
    EXPECT_NE(ZDManager::instance()->i18nManager(), nullptr);
    EXPECT_EQ(log.Errors(), 0);
    settings->Show();
    Frames(2);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(SettingsWindowTest, SwitchesAndSlidersReadTheStoreAndWriteEachChange) {
    // Stored before the hub exists, as the window reads these values when it is made. Sliders
    // count in tenths: a volume of 0.5 shows as 5.
    ADataManager::SetFloat(ZDDataManager::SOUNDEFFECT_VOLUME, 0.5f);
    ADataManager::SetBool(ZDDataManager::SOUNDMUSIC, false);
    ADataManager::SetBool(ZDDataManager::VIBRATION, false);
    SettingsWindow& window = MakeSettingsHub();
    EXPECT_TRUE(window.bSoundEffect->isOn);
    EXPECT_FLOAT_EQ(window.sSoundEffect->value, 5.0f);
    EXPECT_FALSE(window.bSoundMusic->isOn);
    EXPECT_FALSE(window.bVibration->isOn);
    // Showing the stored values wrote nothing.
    EXPECT_FALSE(ADataManager::HasKey(ZDDataManager::SOUNDMUSIC_VOLUME));

    // The music slider moves only the music volume and switch.
    window.sSoundMusic->SetValue(7);
    // Music was stored as off, so moving its slider above 0 also switches it on. Position 7 is
    // stored as 0.7.
    EXPECT_TRUE(sound().IsMusicEnabled());
    EXPECT_FLOAT_EQ(sound().GetMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(sound().GetEffectsVolume(), 0.5f);
    EXPECT_TRUE(sound().AreEffectsEnabled());

    // Switching effects off stores volume 0 as well; on again stores volume 1.
    window.bSoundEffect->SetIsOn(false);
    EXPECT_FALSE(sound().AreEffectsEnabled());
    EXPECT_FLOAT_EQ(sound().GetEffectsVolume(), 0.0f);
    // The slider follows the switch down to 0, so the two controls never disagree about whether
    // effects sound.
    EXPECT_FLOAT_EQ(window.sSoundEffect->value, 0.0f);
    window.bSoundEffect->SetIsOn(true);
    // Back to full volume: the 0.5 from before the switch-off is not remembered.
    EXPECT_FLOAT_EQ(sound().GetEffectsVolume(), 1.0f);
    // A slider at 0 switches off.
    window.sSoundEffect->SetValue(0);
    EXPECT_FALSE(window.bSoundEffect->isOn);
    EXPECT_FALSE(sound().AreEffectsEnabled());
    // Still the 0.7 from the slider, so none of the effects changes reached the music.
    EXPECT_FLOAT_EQ(sound().GetMusicVolume(), 0.7f);

    // Haptics on answers with one light tap; off gives none.
    window.bVibration->SetIsOn(true);
    EXPECT_TRUE(data().GetVibration());
    ASSERT_EQ(haptics().calls().size(), 1u);
    EXPECT_EQ(haptics().calls()[0].presetId, 4);
    Frames(2);
    window.bVibration->SetIsOn(false);
    EXPECT_FALSE(data().GetVibration());
    EXPECT_EQ(haptics().calls().size(), 1u);
}

TEST_F(SettingsWindowTest, ConfigurationHidesRowsAndThePanelFollowsTheControlsOwnFlags) {
    config->SoundEffect = config->SoundMusic = config->Vibration = false;
    // A single remaining table leaves nothing to choose, which hides the language button along
    // with the rows.
    SettingsWindow& window = MakeSettingsHub([](I18nResourcesManager& r) { Keep(r, {"EN"}); });
    EXPECT_FALSE(Shown(window.soundEffectsParent));
    EXPECT_FALSE(Shown(window.soundMusicParent));
    EXPECT_FALSE(Shown(window.bVibration));
    EXPECT_FALSE(Shown(window.bLang));
    // A hidden row leaves no label behind.
    std::vector<engine::TextLabel*> labels;
    window.panelBts->GetComponentsInChildren(labels, true);
    ASSERT_FALSE(labels.empty());
    // Hidden labels are collected as well and tested through their parents, so one placed outside
    // its row, and thus still visible, would be caught.
    for (const engine::TextLabel* label : labels) EXPECT_FALSE(label->gameObject().activeInHierarchy()) << label->text;
    // The toggles of the hidden rows are switched on themselves, so the panel stays.
    EXPECT_TRUE(Shown(window.panelBts));
    window.bSoundEffect->gameObject().SetActive(false);
    window.bSoundMusic->gameObject().SetActive(false);
    // Works out the visibility again on a live window. bVibration and bLang are already off; with
    // the two toggles off as well, no control holds the panel open.
    window.Init();
    EXPECT_FALSE(Shown(window.panelBts));
    // Without handlers nothing is stored.
    window.bVibration->SetIsOn(!window.bVibration->isOn);
    EXPECT_FALSE(ADataManager::HasKey(ZDDataManager::VIBRATION));
}

TEST_F(SettingsWindowTest, LandscapeScreensMatchTheCanvasToHeight) {
    SettingsWindow& window = MakeSettingsHub();
    auto* scaler = window.GetComponentInParent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    // A screen wider than tall gives 0.69. A square one is not landscape and gives 0, as does the
    // first size turned upright.
    const struct {
        int width, height;
        float match;
    } cases[] = {{2688, 1248, 0.69f}, {1000, 1000, 0.0f}, {1248, 2688, 0.0f}};
    for (const auto& c : cases) {
        // The size is set before the update, which reads it. With the wide case first, the later
        // ones also show that the value goes back to 0.
        engine::DeviceInfo::SetScreenSize(c.width, c.height);
        window.UpdateCanvasScaler();
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.width << "x" << c.height;
    }
}

TEST_F(SettingsWindowTest, DoubleTapOnTheVersionInRealTimeOpensTheDebugWindow) {
    SettingsWindow& window = MakeSettingsHub();
    engine::GameObject& debug = window.debugWindow->gameObject();
    Frames(1, 1.0);  // away from the start, which counts as the last tap
    // With game time stopped, the taps below can be paired by real time alone.
    engine::Time::SetTimeScale(0);
    Tap(window.bVersion);
    Frames(1, 0.3);
    Tap(window.bVersion);
    // A gap of exactly 0.3 s is too long: the limit itself does not count.
    EXPECT_FALSE(debug.activeSelf());
    Frames(1, 0.29);
    Tap(window.bVersion);
    // The second tap was too late to finish a pair but began a new one, so the third, 0.29 s after
    // it, completes it.
    EXPECT_TRUE(debug.activeSelf());
    debug.SetActive(false);
    Frames(1, 0.2);
    Tap(window.bVersion);
    // The tap that opened the window still counts as the previous one, so a single further tap
    // within the limit opens it again.
    EXPECT_TRUE(debug.activeSelf());
}

TEST_F(SettingsWindowTest, VersionLineNamesTheSampleWhenThereIsOne) {
    const std::string plain = "v" + engine::DeviceInfo::version() + "  sdk" + ZDConfig::VERSION;
    EXPECT_EQ(MakeSettingsHub().tVersion->text, plain);
    runtime().Reset();
    // Stored after the reset and before the second hub, since the line is composed when the window
    // is made.
    ADataManager::SetString(ZDDataManager::AB_PLAYER_SAMPLE, "1-fast");
    config->ABSamples = {"fast"};
    EXPECT_EQ(MakeSettingsHub().tVersion->text, plain + " (1-fast)");
}

TEST_F(SettingsWindowTest, LanguageListHasTheModelForEnglishAndACopyPerOtherTable) {
    SettingsWindow& window = MakeSettingsHub([](I18nResourcesManager& r) { Keep(r, {"EN", "FR"}); });
    EXPECT_TRUE(Shown(window.bLang));
    const std::vector<LangSelector*> selectors = Selectors(window);
    ASSERT_EQ(selectors.size(), 2u);
    // The selector that is part of the template serves English itself; the other languages get
    // copies placed after it.
    EXPECT_EQ(selectors[0], window.langSelectors[0].Get());
    EXPECT_EQ(selectors[0]->_lang, "EN");
    EXPECT_EQ(selectors[1]->_lang, "FR");
    I18nManager& i18n = *ZDManager::instance()->i18nManager();
    EXPECT_EQ(selectors[1]->icon->sprite, i18n.GetLangSprite("FR"));
    EXPECT_EQ(window.iLang->sprite, i18n.GetLangSprite("EN"));

    ZDManager::instance()->settingManager()->Show();
    Tap(window.bLang);
    // Choosing a language stores it, changes the flag on the main page and returns there, all
    // within the tap.
    Tap(selectors[1]->bLang);
    EXPECT_EQ(data().GetLanguage(), "FR");
    EXPECT_EQ(window.iLang->sprite, i18n.GetLangSprite("FR"));
    EXPECT_NE(window.iLang->sprite, nullptr);
    EXPECT_TRUE(Shown(window.buttonsParent));
    EXPECT_FALSE(window.langsContent->gameObject().activeSelf());
    // The window's own texts follow, from the library's base table.
    EXPECT_EQ(window.buttonsParent->transform().Find("Title")->gameObject().GetComponent<engine::TextLabel>()->text,
              "PARAMÈTRES");
}

TEST_F(SettingsWindowTest, LanguageListWithoutEnglishLeavesTheModelUnbound) {
    SettingsWindow& window = MakeSettingsHub([](I18nResourcesManager& r) { Keep(r, {"FR", "DE"}); });
    const std::vector<LangSelector*> selectors = Selectors(window);
    // Two tables but three selectors: the model is not reused for another language, it stays in
    // front with an empty code.
    ASSERT_EQ(selectors.size(), 3u);
    EXPECT_EQ(selectors[0]->_lang, "");
    // DE before FR although Keep was given them the other way round; the order is that of the
    // tables.
    EXPECT_EQ(selectors[1]->_lang, "DE");
    EXPECT_EQ(selectors[2]->_lang, "FR");
}

TEST_F(SettingsWindowTest, OneTableHidesTheLanguageButton) {
    SettingsWindow& window = MakeSettingsHub([](I18nResourcesManager& r) { Keep(r, {"EN"}); });
    EXPECT_FALSE(Shown(window.bLang));
    // The model is still bound to English behind the hidden button.
    EXPECT_EQ(Selectors(window).size(), 1u);
}

TEST_F(SettingsWindowTest, PrivacyButtonOpensTheConsentForm) {
    SettingsWindow& window = MakeSettingsHub();
    Frames(3);  // the network is ready
    Tap(window.bDataPrivacy);
    EXPECT_EQ(network().consentFormRequests(), 1);
}

TEST_F(SettingsWindowTest, ReplacementTemplateOfTheConfigurationIsUsed) {
    config->overrideSettingsWindow = true;
    // A path known to load; both settings are in place before the hub, which picks the template.
    config->newSettingsWindowTemplate = "Settings/SettingsWindow";
    SettingsWindow& window = MakeSettingsHub();
    EXPECT_TRUE(window.alive());
    // A missing replacement falls back to the library's own window.
    runtime().Reset();
    // The override stays switched on, and just the path changes to one that finds nothing.
    config->newSettingsWindowTemplate = "Settings/Nowhere";
    EXPECT_TRUE(MakeSettingsHub().alive());
    EXPECT_EQ(log.Count("[Velkit][CONFIG] newSettingsWindowTemplate \"Settings/Nowhere\" not found", engine::LogLevel::Warning), 1);
}

}  // namespace
