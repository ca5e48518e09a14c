/*
 * These tests drive the translation service from its inputs (JSON tables in a temporary assets
 * directory, a device locale and a stored language code) to its results: looked-up strings, label
 * texts, flags and logged errors. Tables, locale and stored code have to be in place before
 * MakeI18nHub, because the services take them in as the hub is created. Labels are made after the
 * hub, so that their elements find a manager to translate them. The stored code outlives a runtime
 * reset, which is how a second start of the game is played out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Runtime.h"
#include "engine/device/SystemLanguage.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "velkit/I18n/I18nElement.h"
#include "velkit/I18n/I18nFixture.h"
#include "velkit/Abstracts/ADataManager.h"

namespace {

using engine::LogLevel;

class I18nManagerTest : public testsupport::I18nFixture {
protected:
    // The two tables differ on purpose: French lacks "HOME", which leads to the missing-key path,
    // and holds an empty "EMPTY", which leads to the empty-translation path.
    void WriteEnglishAndFrench() {
        Write("I18n/EN.json", R"({"PLAY": "PLAY", "Unlock at Level ": "Unlock at Level ", "HOME": "HOME"})");
        Write("I18n/FR.json", R"({"PLAY": "JOUER", "Unlock at Level ": "Débloqué au niveau ", "EMPTY": ""})");
    }

    // A label of the kind T carrying `text`, with a text element on it.
    template <class T>
    I18nElement& Label(const std::string& text) {
        engine::GameObject& go = engine::GameObject::Create("Label");
        runtime().BeginCreationBatch();
        // The text is assigned before the element is added, because the element takes the label's
        // design-time text as its translation key.
        go.AddComponent<T>().text = text;
        I18nElement& element = go.AddComponent<I18nElement>();
        runtime().EndCreationBatch();
        return element;
    }
};

TEST_F(I18nManagerTest, RegistersInTheHubAndLoadsTablesInCodeOrder) {
    Write("I18n/FR.json", R"({"A": "a"})");
    Write("I18n/DE.json", R"({"A": "a"})");
    Write("I18n/EN.json", R"({"A": "a"})");
    I18nManager& i18n = MakeI18nHub();
    EXPECT_EQ(ZDManager::instance()->i18nManager(), &i18n);
    std::vector<std::string> codes;
    // The files were written as FR, DE, EN, so the sorted result shows that the order comes from
    // the codes and not from the order of creation.
    for (const auto& [code, table] : i18n.i18NResourcesManager->i18ns) codes.push_back(code);
    EXPECT_EQ(codes, (std::vector<std::string>{"DE", "EN", "FR"}));
}

TEST_F(I18nManagerTest, FirstStartMapsTheDeviceLanguage) {
    // Several languages share a table: Ukrainian and Belarusian get RU, Catalan gets ES, and Hindi
    // and the plain "C" locale get EN. Hebrew and Indonesian use the older codes IW and IN, not HE
    // and ID.
    const std::pair<const char*, const char*> cases[] = {
        {"uk_UA.UTF-8", "RU"}, {"he_IL", "IW"}, {"hi_IN", "EN"}, {"ca_ES", "ES"}, {"id_ID", "IN"},
        {"fr_FR.UTF-8", "FR"}, {"zh_TW", "ZH"}, {"ja_JP", "JA"},  {"C", "EN"},     {"be_BY", "RU"},
    };
    for (const auto& [locale, code] : cases) {
        runtime().Reset();
        // A stored code wins over the device locale, so without an empty store every round after
        // the first would still see the first round's "RU".
        store().DeleteAll();
        DeviceLocale(locale);
        MakeI18nHub();
        EXPECT_EQ(ADataManager::GetString(ZDDataManager::LANGUAGE), code) << locale;
    }
}

TEST_F(I18nManagerTest, EveryDeviceLanguageHasACode) {
    // The range runs from 0 through Unknown, so an enumerator placed after Unknown would not be
    // checked here.
    for (int i = 0; i <= static_cast<int>(engine::SystemLanguage::Unknown); ++i) {
        const std::string code = I18nManager::LanguageCode(static_cast<engine::SystemLanguage>(i));
        EXPECT_EQ(code.size(), 2u) << i;
    }
}

TEST_F(I18nManagerTest, StoredChoiceSurvivesADeviceLanguageChange) {
    DeviceLocale("de_DE");
    MakeI18nHub();
    // Only the runtime is reset. The store keeps "DE" from the first start, so the second hub must
    // ignore the Italian locale.
    runtime().Reset();
    DeviceLocale("it_IT");
    I18nManager& i18n = MakeI18nHub();
    EXPECT_EQ(ADataManager::GetString(ZDDataManager::LANGUAGE), "DE");
    // The code is stored whether or not it has a table; without one the game falls back to English.
    EXPECT_EQ(i18n.GetLanguage(), "EN");
}

TEST_F(I18nManagerTest, StoredLanguageWithoutATableShowsKeysSilently) {
    WriteEnglishAndFrench();
    ADataManager::SetString(ZDDataManager::LANGUAGE, "TH");
    I18nManager& i18n = MakeI18nHub();
    // Clearing after the hub is made leaves only what the lookups themselves log to be counted.
    log.Clear();
    EXPECT_EQ(i18n.GetLanguage(), "EN");
    EXPECT_EQ(i18n.GetString("PLAY"), "PLAY");
    // With a table for the stored code, an unknown key would log an error. Here TH has none, so
    // the key comes back without one.
    EXPECT_EQ(i18n.GetString("nowhere"), "nowhere");
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_EQ(i18n.GetCurrentSprite(), i18n.GetLangSprite("EN"));
}

TEST_F(I18nManagerTest, LookupInTheStoredLanguage) {
    WriteEnglishAndFrench();
    ADataManager::SetString(ZDDataManager::LANGUAGE, "FR");
    I18nManager& i18n = MakeI18nHub();
    log.Clear();
    EXPECT_EQ(i18n.GetString("PLAY"), "JOUER");
    // The key and its translation both end in a space, so callers can append the level number
    // directly.
    EXPECT_EQ(i18n.GetString("Unlock at Level ") + "3", "Débloqué au niveau 3");
    // An empty translation shows the key.
    EXPECT_EQ(i18n.GetString("EMPTY"), "EMPTY");
    // Counted before the "HOME" lookup: an empty translation is still a present key and must not
    // be reported as missing.
    EXPECT_EQ(log.Errors(), 0);
    // A key the table lacks: the key, and one error naming the code and the key.
    EXPECT_EQ(i18n.GetString("HOME"), "HOME");
    ASSERT_EQ(log.Errors(), 1);
    EXPECT_EQ(log.Count("[ZDManager.i18nManager] Couldn't find the FR translation for \"HOME\"", LogLevel::Error), 1);
}

// A table with no entries at all is treated differently from one that lacks a key: the key is
// still returned, but no error is logged.
TEST_F(I18nManagerTest, EmptyTableLogsNothing) {
    Write("I18n/EN.json", "{}");
    I18nManager& i18n = MakeI18nHub();
    log.Clear();
    EXPECT_EQ(i18n.GetString("PLAY"), "PLAY");
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(I18nManagerTest, BaseTableFillsOnlyMissingKeys) {
    // "PLAY" is in both files and keeps the main table's "JOUER" over the base's "JOUE", while
    // "SETTINGS" exists only in the base and is added.
    Write("I18n/FR.json", R"({"PLAY": "JOUER"})");
    Write("I18nBase/FR.json", R"({"PLAY": "JOUE", "SETTINGS": "PARAMÈTRES"})");
    // A base table without its main table is never read.
    Write("I18nBase/DE.json", R"({"PLAY": "SPIELEN"})");
    ADataManager::SetString(ZDDataManager::LANGUAGE, "FR");
    I18nManager& i18n = MakeI18nHub();
    EXPECT_EQ(i18n.GetString("PLAY"), "JOUER");
    EXPECT_EQ(i18n.GetString("SETTINGS"), "PARAMÈTRES");
    EXPECT_EQ(i18n.i18NResourcesManager->GetStrings("DE"), nullptr);
}

TEST_F(I18nManagerTest, MalformedTablesAreLeftOutWithAnError) {
    Write("I18n/EN.json", R"({"PLAY": "PLAY"})");
    // Each bad file fails in its own way: FR is cut off after a comma, DE is an array, ES holds a
    // number where a string belongs, and the base table of IT is a bare string.
    Write("I18n/FR.json", R"({"PLAY": "JOUER",)");
    Write("I18n/DE.json", R"(["PLAY"])");
    Write("I18n/ES.json", R"({"PLAY": 3})");
    Write("I18n/IT.json", R"({"PLAY": "GIOCA"})");
    Write("I18nBase/IT.json", R"("base")");
    I18nManager& i18n = MakeI18nHub();
    const auto& tables = i18n.i18NResourcesManager->i18ns;
    EXPECT_EQ(tables.size(), 2u);
    EXPECT_TRUE(tables.count("EN"));
    // A bad base table leaves its main table as it is.
    ASSERT_TRUE(tables.count("IT"));
    EXPECT_EQ(tables.at("IT").at("PLAY"), "GIOCA");
    // One error for each bad file: FR, DE, ES and the IT base.
    EXPECT_EQ(log.Count("Couldn't read the translation table", LogLevel::Error), 4);
}

TEST_F(I18nManagerTest, ElementsTranslateAtCreationAndOnEveryChange) {
    WriteEnglishAndFrench();
    ADataManager::SetString(ZDDataManager::LANGUAGE, "EN");
    I18nManager& i18n = MakeI18nHub();
    I18nElement& text = Label<engine::Text>("PLAY");
    I18nElement& label = Label<engine::TextLabel>("Unlock at Level ");
    EXPECT_FALSE(text.usingTextLabel);
    EXPECT_TRUE(label.usingTextLabel);
    int changes = 0;
    i18n.onChange.AddListener([&] { ++changes; });

    // A single call stores the code, rewrites the labels of both kinds and raises onChange once,
    // however many elements are listed.
    i18n.SetLanguage("FR");
    EXPECT_EQ(ADataManager::GetString(ZDDataManager::LANGUAGE), "FR");
    EXPECT_EQ(text.GetComponent<engine::Text>()->text, "JOUER");
    EXPECT_EQ(label.GetComponent<engine::TextLabel>()->text, "Débloqué au niveau ");
    EXPECT_EQ(changes, 1);
    // An element made later translates itself at once.
    EXPECT_EQ(Label<engine::Text>("PLAY").GetComponent<engine::Text>()->text, "JOUER");
    // The key stays the design-time text, so switching back restores it.
    i18n.SetLanguage("EN");
    EXPECT_EQ(text.GetComponent<engine::Text>()->text, "PLAY");
}

TEST_F(I18nManagerTest, DestroyedElementsLeaveTheList) {
    WriteEnglishAndFrench();
    I18nManager& i18n = MakeI18nHub();
    I18nElement& a = Label<engine::Text>("PLAY");
    I18nElement& b = Label<engine::Text>("HOME");
    ASSERT_EQ(i18n.elements().size(), 2u);
    // Immediate destruction takes the element off the list before the next line, with no frame in
    // between.
    engine::DestroyImmediate(a.gameObject());
    ASSERT_EQ(i18n.elements().size(), 1u);
    EXPECT_EQ(i18n.elements()[0].Get(), &b);
    i18n.SetLanguage("FR");  // only the live element is touched
    // "HOME" has no French entry, so the label shows its key.
    EXPECT_EQ(b.GetComponent<engine::Text>()->text, "HOME");
}

TEST_F(I18nManagerTest, LabelWithoutTextStaysInert) {
    WriteEnglishAndFrench();
    I18nManager& i18n = MakeI18nHub();
    engine::GameObject& go = engine::GameObject::Create("Bare");
    // With neither a Text nor a TextLabel beside it, the element logs one error and stays off the
    // manager's list, so language changes pass it by.
    go.AddComponent<I18nElement>();
    EXPECT_EQ(log.Count("Text component not found for translation", LogLevel::Error), 1);
    EXPECT_TRUE(i18n.elements().empty());
}

TEST_F(I18nManagerTest, FlagsLoadByCode) {
    Write("I18n/EN.json", "{}");
    // FR needs a table as well as a flag: a stored code without a table falls back to EN, and the
    // current sprite follows that fallback.
    Write("I18n/FR.json", "{}");
    std::filesystem::create_directories(dir / "Resources/Sprites/I18n");
    // The test's own assets directory starts without images, so a real flag is copied from the
    // default one.
    std::filesystem::copy_file(engine::AssetsDirectory::Default() / "Resources/Sprites/I18n/FR.png",
                               dir / "Resources/Sprites/I18n/FR.png");
    ADataManager::SetString(ZDDataManager::LANGUAGE, "FR");
    I18nManager& i18n = MakeI18nHub();
    const engine::Sprite* flag = i18n.GetLangSprite("FR");
    ASSERT_NE(flag, nullptr);
    EXPECT_GT(flag->width(), flag->height());
    EXPECT_EQ(i18n.GetCurrentSprite(), flag);
    // EN has a table but no image here, and a flag that isn't there gives null.
    EXPECT_EQ(i18n.GetLangSprite("EN"), nullptr);
}

}  // namespace
