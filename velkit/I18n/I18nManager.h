#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/device/SystemLanguage.h"
#include "velkit/BaseManager.h"

namespace engine {
class GameObject;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine
class I18nElement;
class I18nResourcesManager;

// The player's language and the game's translated texts. The language is a two-letter upper-case code
// stored as "LANGUAGE", picked from the device's language on the very first start; a text's key is its
// design-time text, shown as it is when there is no translation. Every registered text element is
// translated again when the language changes.
class I18nManager : public BaseManager {
public:
    static void Reflect(engine::TypeBuilder<I18nManager>& type);

    // The table loader, set in the hub template.
    engine::Ref<I18nResourcesManager> i18NResourcesManager;
    // After every language change; for listeners set in scene data.
    engine::Event<> onChange;

    // The text of `key` in the stored language, or the key itself.
    std::string GetString(const std::string& key, const engine::GameObject* debugObject = nullptr) const;
    // The stored code when it has a table, else "EN".
    std::string GetLanguage() const;
    // Stores `lang` (whether or not it has a table) and translates every element again.
    void SetLanguage(const std::string& lang);
    const engine::Sprite* GetLangSprite(const std::string& lang) const;
    const engine::Sprite* GetCurrentSprite() const;
    void AddElement(I18nElement& i18n);
    void DelElement(I18nElement& i18n);
    // The first-start choice from the device's language; a stored choice stays for ever.
    void InitLanguage();

    // The language code for a device language ("EN" for any language without a code of its own).
    static std::string LanguageCode(engine::SystemLanguage language);
    // The registered elements, in registration order.
    const std::vector<engine::Ref<I18nElement>>& elements() const { return _elements; }

protected:
    void Awake() override;

private:
    std::string StoredLanguage() const;

    std::vector<engine::Ref<I18nElement>> _elements;
};
