/*
 * Ties one row to a language code: the image gets that language's sprite, and a click stores the
 * code through the hub's language manager before calling back. Init may be repeated to bind the
 * row to another language.
 */
#include "velkit/I18n/LangSelector.h"

#include "engine/assets/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "velkit/I18n/I18nManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(LangSelector, 0);

void LangSelector::Reflect(engine::TypeBuilder<LangSelector>& type) {
    engine::DeclareFields(type, engine::Field("bLang", &LangSelector::bLang), engine::Field("icon", &LangSelector::icon));
}

void LangSelector::Init(const std::string& lang, std::function<void()> onChoose) {
    _lang = lang;
    ZDManager* hub = ZDManager::instance();
    I18nManager* manager = hub ? hub->i18nManager() : nullptr;
    if (engine::UiImage* image = icon.Get()) image->sprite = manager ? manager->GetLangSprite(lang) : nullptr;
    engine::Button* button = bLang.Get();
    if (!button) return;
    // Without this a second Init would leave the earlier listener in place, and one tap would run
    // both callbacks.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self = engine::Ref<LangSelector>(this), onChoose = std::move(onChoose)] {
        LangSelector* selector = self.Get();
        // A click that outlives the selector does nothing, `onChoose` included.
        if (!selector) return;
        ZDManager* hub = ZDManager::instance();
        if (I18nManager* manager = hub ? hub->i18nManager() : nullptr) manager->SetLanguage(selector->_lang);
        if (onChoose) onChoose();
    });
}
