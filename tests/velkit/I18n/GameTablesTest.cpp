#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/assets/AssetsDirectory.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/data/Json.h"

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

// The design-time texts of every label that carries a text element, in the objects of a scene or template.
void CollectTranslatedTexts(const engine::Json& objects, std::set<std::string>& out) {
    for (const engine::Json& object : objects) {
        bool translated = false;
        std::string text;
        for (const engine::Json& component : object.value("components", engine::Json::array())) {
            const std::string type = component.value("type", "");
            if (type == "I18nElement") translated = true;
            if (type == "Text" || type == "TextLabel")
                text = component.value("fields", engine::Json::object()).value("text", "");
        }
        if (translated) out.insert(text);
        CollectTranslatedTexts(object.value("children", engine::Json::array()), out);
    }
}

std::set<std::string> TranslatedTexts() {
    std::set<std::string> texts;
    for (const fs::path& root : {engine::AssetsDirectory::Scenes(), engine::AssetsDirectory::Resources()})
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".scene.json") || name.ends_with(".template.json"))
                CollectTranslatedTexts(ReadFile(entry.path()).value("objects", engine::Json::array()), texts);
        }
    for (const auto& entry : fs::directory_iterator(engine::AssetsDirectory::Resources() / "DataAssets/Abilities"))
        texts.insert(ReadFile(entry.path())["fields"].value("abilityDescription", ""));
    return texts;
}

TEST(GameTables, EveryLanguageTranslatesEveryKeyAndHasAFlag) {
    const auto tables = Tables("I18n");
    const auto bases = Tables("I18nBase");
    ASSERT_TRUE(tables.count("EN"));
    ASSERT_GE(tables.size(), 4u);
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

TEST(GameTables, EveryTranslatedTextOfTheGameIsAKey) {
    const auto tables = Tables("I18n");
    const auto bases = Tables("I18nBase");
    std::set<std::string> keys = Keys(tables.at("EN"));
    keys.merge(Keys(bases.at("EN")));
    EXPECT_TRUE(keys.count("Unlock at Level "));
    for (const std::string& text : TranslatedTexts()) EXPECT_TRUE(keys.count(text)) << "no translation key \"" << text << "\"";
}

}  // namespace
