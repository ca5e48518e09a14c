/*
 * Builds one key-to-text table per language code at creation and answers lookups from that shared
 * map. Each JSON asset is read into a local table, filled up from its base and only then moved
 * into the map, so a failed read leaves no entry behind. Text lookups fall back to the key itself,
 * while sprites bypass the map and go to the asset loader.
 */
#include "velkit/I18n/I18nResourcesManager.h"

#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Json.h"
#include "velkit/Abstracts/AResourcesManager.h"

ENGINE_COMPONENT(I18nResourcesManager, -15);

void I18nResourcesManager::Awake() {
    for (const auto& [code, asset] : AResourcesManager::LoadDictionary<engine::TextAsset>(I18N_PATH)) {
        Table table;
        // A table that does not read is left out, so its language is never offered half translated.
        if (!ParseTable(I18N_PATH + "/" + code, asset->text(), table)) continue;
        // The base is optional: when it is missing or does not read, the language keeps just its
        // own texts.
        if (const engine::TextAsset* base = AResourcesManager::Load<engine::TextAsset>(I18N_BASE_PATH + code)) {
            Table baseTable;
            // try_emplace leaves existing keys alone, so the language's own text wins: own {Play:
            // Jouer} with base {Play: Lancer, Quit: Quitter} gives Play = Jouer, Quit = Quitter.
            if (ParseTable(I18N_BASE_PATH + code, base->text(), baseTable))
                for (auto& [key, text] : baseTable) table.try_emplace(key, std::move(text));
        }
        i18ns[code] = std::move(table);
    }
}

// On failure `out` may already hold the entries read before the bad one, so a caller must drop it
// when this returns false.
bool I18nResourcesManager::ParseTable(const std::string& path, const std::string& text, Table& out) {
    engine::Json json;
    std::string error;
    if (!engine::ParseJson(text, json, &error)) {
        engine::Log::Error("[ZDManager.i18nManager] Couldn't read the translation table " + path + ": " + error);
        return false;
    }
    if (!json.is_object()) {
        engine::Log::Error("[ZDManager.i18nManager] Couldn't read the translation table " + path +
                           ": not a JSON object");
        return false;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it.value().is_string()) {
            engine::Log::Error("[ZDManager.i18nManager] Couldn't read the translation table " + path + ": \"" +
                               it.key() + "\" is not a text");
            return false;
        }
        out[it.key()] = it.value().get<std::string>();
    }
    return true;
}

// The pointer leads into the map itself and holds only while that language's entry stays there.
const I18nResourcesManager::Table* I18nResourcesManager::GetStrings(const std::string& lang) const {
    const auto it = i18ns.find(lang);
    return it == i18ns.end() ? nullptr : &it->second;
}

std::string I18nResourcesManager::GetString(const std::string& key, const std::string& lang,
                                            const engine::GameObject* /*debugObject*/) const {
    const Table* table = GetStrings(lang);
    if (!table) return key;
    const auto it = table->find(key);
    if (it != table->end()) return it->second;
    // An empty table is a language being set up: nothing to report yet.
    if (!table->empty())
        engine::Log::Error("[ZDManager.i18nManager] Couldn't find the " + lang + " translation for \"" + key + "\"");
    return key;
}

const engine::Sprite* I18nResourcesManager::GetSprite(const std::string& lang) const {
    return AResourcesManager::Load<engine::Sprite>(SPRITES_PATH + lang);
}
