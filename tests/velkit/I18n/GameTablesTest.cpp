#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetsDirectory.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/data/Json.h"
#include "engine/device/SystemLanguage.h"
#include "velkit/I18n/I18nManager.h"

// The shipped translation tables, base tables and flags agree with each other and with every text the
// game's scenes, templates and data assets ask to be translated.
namespace {

namespace fs = std::filesystem;

engine::Json ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    engine::Json json;
    std::string error;
    EXPECT_TRUE(engine::ParseJson(text.str(), json, &error)) << file << ": " << error;
    return json;
}

// Code -> its table, for every table file in the folder.
std::map<std::string, engine::Json> Tables(const std::string& folder) {
    std::map<std::string, engine::Json> tables;
    for (const auto& entry : fs::directory_iterator(engine::AssetsDirectory::Resources() / folder))
        tables[entry.path().stem().string()] = ReadFile(entry.path());
    return tables;
}

std::set<std::string> Keys(const engine::Json& table) {
    std::set<std::string> keys;
    for (auto it = table.begin(); it != table.end(); ++it) keys.insert(it.key());
    return keys;
}

// A label's design-time text is words to translate when it holds a letter; numbers, times and signs ("×",
// "/", "--:--:--") and the empty texts that code fills are shown as they are.
bool IsWords(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

// The design-time texts of every label that carries a text element, and where a label of words lacks one.
void CollectTranslatedTexts(const engine::Json& objects, const std::string& path, std::set<std::string>& out,
                            std::vector<std::string>& untranslated) {
    for (const engine::Json& object : objects) {
        bool translated = false, label = false;
        std::string text;
        for (const engine::Json& component : object.value("components", engine::Json::array())) {
            const std::string type = component.value("type", "");
            if (type == "I18nElement") translated = true;
            if (type == "Text" || type == "TextLabel") {
                label = true;
                text = component.value("fields", engine::Json::object()).value("text", "");
            }
        }
        const std::string where = path + "/" + object.value("name", "");
        if (translated) out.insert(text);
        if (label && !translated && IsWords(text)) untranslated.push_back(where + " \"" + text + "\"");
        CollectTranslatedTexts(object.value("children", engine::Json::array()), where, out, untranslated);
    }
}

// Every text the game asks to be translated: its labels' texts, its abilities' descriptions and the keys that
// code asks for.
std::set<std::string> TranslatedTexts(std::vector<std::string>* untranslated = nullptr) {
    std::set<std::string> texts = {"Unlock at Level ", "GO!"};
    std::vector<std::string> missing;
    for (const fs::path& root : {engine::AssetsDirectory::Scenes(), engine::AssetsDirectory::Resources()})
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".scene.json") || name.ends_with(".template.json"))
                CollectTranslatedTexts(ReadFile(entry.path()).value("objects", engine::Json::array()), name, texts, missing);
        }
    for (const auto& entry : fs::directory_iterator(engine::AssetsDirectory::Resources() / "DataAssets/Abilities"))
        texts.insert(ReadFile(entry.path())["fields"].value("abilityDescription", ""));
    if (untranslated) *untranslated = std::move(missing);
    return texts;
}

TEST(GameTables, EveryLanguageTranslatesEveryKeyAndHasAFlag) {
    const auto tables = Tables("I18n");
    const auto bases = Tables("I18nBase");
    ASSERT_TRUE(tables.count("EN"));
    // A table for every language a first start can choose.
    for (int i = 0; i <= static_cast<int>(engine::SystemLanguage::Unknown); ++i) {
        const auto language = static_cast<engine::SystemLanguage>(i);
        EXPECT_TRUE(tables.count(I18nManager::LanguageCode(language))) << engine::SystemLanguageName(language);
    }
    for (const auto& [code, table] : tables) {
        EXPECT_EQ(Keys(table), Keys(tables.at("EN"))) << code;
        ASSERT_TRUE(bases.count(code)) << code;
        EXPECT_EQ(Keys(bases.at(code)), Keys(bases.at("EN"))) << code;
        for (const engine::Json* t : {&table, &bases.at(code)})
            for (auto it = t->begin(); it != t->end(); ++it) {
                ASSERT_TRUE(it.value().is_string()) << code << " " << it.key();
                EXPECT_FALSE(it.value().get<std::string>().empty()) << code << " " << it.key();
            }
        const engine::Sprite* flag = engine::Resources::Load<engine::Sprite>("Sprites/I18n/" + code);
        ASSERT_NE(flag, nullptr) << code;
        EXPECT_GT(flag->width(), flag->height()) << code;
    }
    for (const auto& [code, base] : bases) EXPECT_TRUE(tables.count(code)) << "base table without a table: " << code;
}

TEST(GameTables, EveryLabelOfWordsIsTranslatedAndEveryKeyIsUsed) {
    const auto tables = Tables("I18n");
    const auto bases = Tables("I18nBase");
    std::set<std::string> keys = Keys(tables.at("EN"));
    keys.merge(Keys(bases.at("EN")));
    std::vector<std::string> untranslated;
    const std::set<std::string> texts = TranslatedTexts(&untranslated);
    for (const std::string& label : untranslated) ADD_FAILURE() << "a label of words without a text element: " << label;
    for (const std::string& text : texts) EXPECT_TRUE(keys.count(text)) << "no translation key \"" << text << "\"";
    for (const std::string& key : keys) EXPECT_TRUE(texts.count(key)) << "a key nothing asks for: \"" << key << "\"";
}

}  // namespace
