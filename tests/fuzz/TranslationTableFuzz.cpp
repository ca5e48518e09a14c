// Translation tables (I18n/<code>.json and its base I18nBase/<code>.json), loaded as the language
// service loads them at start, then every text looked up.
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "velkit/I18n/I18nResourcesManager.h"

KARTRACE_FUZZ_TARGET(translation_table) {
    const std::filesystem::path root = fuzz::ScratchDir() / "translations";
    fuzz::WriteScratch("translations/Resources/I18n/FZ.json", bytes);
    fuzz::WriteScratch("translations/Resources/I18nBase/FZ.json", bytes);
    fuzz::AssetsScope assets(root);
    // The same file names hold new bytes each time.
    engine::Resources::Clear();

    engine::Runtime& runtime = engine::Runtime::Get();
    engine::GameObject& go = engine::GameObject::Create("I18n");
    const I18nResourcesManager& tables = go.AddComponent<I18nResourcesManager>();
    if (const I18nResourcesManager::Table* table = tables.GetStrings("FZ"))
        for (const auto& [key, text] : *table) fuzz::Require(tables.GetString(key, "FZ") == text, "a key finds its text");
    tables.GetString("", "FZ");
    runtime.DestroyImmediate(go);
}
