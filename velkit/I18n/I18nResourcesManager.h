#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "velkit/BaseManager.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

// The translation tables, one per language code, loaded once at creation from the text assets under
// "I18n" (each filled up from its optional base table "I18nBase/" + code), and the language flags under
// "Sprites/I18n/". Reached through the language manager; it registers nowhere.
class I18nResourcesManager : public BaseManager {
public:
    using Table = std::unordered_map<std::string, std::string>;

    static inline const std::string I18N_PATH = "I18n";
    static inline const std::string I18N_BASE_PATH = "I18nBase/";
    static inline const std::string SPRITES_PATH = "Sprites/I18n/";

    // Language code to its table, in the order the loader returned them (the settings window's list order).
    std::map<std::string, Table> i18ns;

    // The table of `lang`, or null when there is none.
    const Table* GetStrings(const std::string& lang) const;
    // The text of `key` in the table of `lang`; the key itself when the table lacks it (logged when the
    // table holds anything) or when there is no table for `lang`.
    std::string GetString(const std::string& key, const std::string& lang,
                          const engine::GameObject* debugObject = nullptr) const;
    // The flag of `lang`, loaded each time; null when there is none.
    const engine::Sprite* GetSprite(const std::string& lang) const;

protected:
    void Awake() override;

private:
    // Reads one table; false (logged) when the text is not a JSON object of strings.
    static bool ParseTable(const std::string& path, const std::string& text, Table& out);
};
