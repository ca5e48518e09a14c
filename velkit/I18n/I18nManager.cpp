/*
 * Keeps the labels of the running game in the chosen language. The language code lives in the data
 * manager, the strings and sprites in the resources manager, and this class joins the two and
 * holds references to the registered labels. At Awake a first language is picked from the device
 * if none is stored. SetLanguage then stores the code, refreshes each label and notifies onChange
 * listeners, in that order.
 */
#include "velkit/I18n/I18nManager.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/device/DeviceInfo.h"
#include "velkit/I18n/I18nElement.h"
#include "velkit/I18n/I18nResourcesManager.h"
#include "velkit/ZDDataManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(I18nManager, -14);

void I18nManager::Reflect(engine::TypeBuilder<I18nManager>& type) {
    engine::DeclareFields(type, engine::Field("i18NResourcesManager", &I18nManager::i18NResourcesManager),
                          engine::Field("onChange", &I18nManager::onChange));
}

void I18nManager::Awake() {
    // Registers with the hub first, because labels reach this manager through it. Without a hub
    // RequireHub throws and no language is initialised.
    RequireHub()._i18nManager = this;
    InitLanguage();
}

std::string I18nManager::StoredLanguage() const {
    ZDManager* hub = ZDManager::instance();
    ZDDataManager* data = hub ? hub->dataManager() : nullptr;
    // Falls back to English when the hub or its data manager is absent.
    return data ? data->GetLanguage() : "EN";
}

std::string I18nManager::GetString(const std::string& key, const engine::GameObject* debugObject) const {
    const I18nResourcesManager* resources = i18NResourcesManager.Get();
    if (!resources) return key;
    std::string text = resources->GetString(key, StoredLanguage(), debugObject);
    // A missing translation shows the key itself, so a label is not blanked by it.
    return text.empty() ? key : text;
}

std::string I18nManager::GetLanguage() const {
    std::string lang = StoredLanguage();
    const I18nResourcesManager* resources = i18NResourcesManager.Get();
    // Reports a language only if the resources have strings for it: a stored "FO" without strings
    // gives "EN". GetString passes the stored code without this check.
    return resources && resources->GetStrings(lang) ? lang : "EN";
}

void I18nManager::SetLanguage(const std::string& lang) {
    // Storing comes before the refresh, since each label's UpdateText reads the language back
    // through GetString. Without a data manager the code is not kept, and labels are translated as
    // "EN".
    if (ZDManager* hub = ZDManager::instance())
        if (ZDDataManager* data = hub->dataManager()) data->SetLanguage(lang);
    // A copy: an element's translation may create or destroy other elements.
    const std::vector<engine::Ref<I18nElement>> elements = _elements;
    for (const engine::Ref<I18nElement>& element : elements)
        if (I18nElement* e = element.Get()) e->UpdateText();
    // Listeners run last, when the registered labels already show the new language.
    onChange.Invoke();
}

const engine::Sprite* I18nManager::GetLangSprite(const std::string& lang) const {
    const I18nResourcesManager* resources = i18NResourcesManager.Get();
    return resources ? resources->GetSprite(lang) : nullptr;
}

const engine::Sprite* I18nManager::GetCurrentSprite() const { return GetLangSprite(GetLanguage()); }

void I18nManager::AddElement(I18nElement& i18n) { _elements.emplace_back(&i18n); }

void I18nManager::DelElement(I18nElement& i18n) {
    // Also drops references whose element no longer exists, so the list sheds stale entries
    // whenever a label leaves.
    std::erase_if(_elements, [&i18n](const engine::Ref<I18nElement>& e) { return e.Get() == &i18n || !e; });
}

void I18nManager::InitLanguage() {
    ZDManager* hub = ZDManager::instance();
    ZDDataManager* data = hub ? hub->dataManager() : nullptr;
    // A language already stored is kept, so the device's setting matters only while none is.
    if (data && data->HasLanguage()) return;
    SetLanguage(LanguageCode(engine::DeviceInfo::systemLanguage()));
}

std::string I18nManager::LanguageCode(engine::SystemLanguage language) {
    using L = engine::SystemLanguage;
    // The codes are the keys used for strings and sprites, so a changed code must change there
    // too. Several languages share one, such as Basque and Catalan with "ES". "IN" and "IW" are
    // the older ISO 639 codes for Indonesian and Hebrew, now "ID" and "HE".
    switch (language) {
        case L::Afrikaans: return "AF";
        case L::Arabic: return "AR";
        case L::Bulgarian: return "BG";
        case L::Czech: return "CS";
        case L::Danish: return "DA";
        case L::German: return "DE";
        case L::Greek: return "EL";
        case L::Spanish:
        case L::Basque:
        case L::Catalan: return "ES";
        case L::Estonian: return "ET";
        case L::Finnish: return "FI";
        case L::Faroese: return "FO";
        case L::French: return "FR";
        case L::Hungarian: return "HU";
        case L::Indonesian: return "IN";
        case L::Icelandic: return "IS";
        case L::Italian: return "IT";
        case L::Hebrew: return "IW";
        case L::Japanese: return "JA";
        case L::Korean: return "KO";
        case L::Lithuanian: return "LT";
        case L::Latvian: return "LV";
        case L::Dutch: return "NL";
        case L::Norwegian: return "NO";
        case L::Polish: return "PL";
        case L::Portuguese: return "PT";
        case L::Romanian: return "RO";
        case L::Russian:
        case L::Belarusian:
        case L::Ukrainian: return "RU";
        case L::SerboCroatian: return "SH";
        case L::Slovak: return "SK";
        case L::Slovenian: return "SL";
        case L::Swedish: return "SV";
        case L::Thai: return "TH";
        case L::Turkish: return "TR";
        case L::Vietnamese: return "VI";
        case L::Chinese:
        case L::ChineseSimplified:
        case L::ChineseTraditional: return "ZH";
        case L::English:
        case L::Hindi:
        // Leaves the switch for the "EN" below, as does any enumeration value without a case.
        case L::Unknown: break;
    }
    return "EN";
}
