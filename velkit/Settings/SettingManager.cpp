/*
 * Waking registers this manager with the hub, picks a template, instantiates it under the
 * manager's own transform and initialises the SettingsWindow on the copy. Show only forwards to
 * that window, and does nothing when making it failed.
 */
#include "velkit/Settings/SettingManager.h"

#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectTemplate.h"
#include "velkit/Settings/SettingsWindow.h"
#include "velkit/ZDConfig.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(SettingManager, -10);

void SettingManager::Reflect(engine::TypeBuilder<SettingManager>& type) {
    engine::DeclareFields(type,
                          engine::Field("defaultSettingsWindowTemplate", &SettingManager::defaultSettingsWindowTemplate));
}

void SettingManager::Awake() {
    RequireHub()._settingManager = this;
    InstantiateWindow();
}

void SettingManager::InstantiateWindow() {
    const ZDConfig* config = RequireHub().zdConfig.get();
    const engine::ObjectTemplate* original = defaultSettingsWindowTemplate;
    // The replacement needs both the switch and a non-empty path. A path that does not load keeps
    // the default, so a bad setting costs a warning and not the window.
    if (config && config->overrideSettingsWindow && !config->newSettingsWindowTemplate.empty()) {
        if (const auto* replacement = engine::Resources::Load<engine::ObjectTemplate>(config->newSettingsWindowTemplate))
            original = replacement;
        else
            ZDConfig::LogWarning(" newSettingsWindowTemplate \"" + config->newSettingsWindowTemplate +
                                 "\" not found, the default settings window is used");
    }
    if (!original) {
        engine::Log::Error("[Velkit] SettingManager : no settings window template");
        return;
    }
    engine::GameObject* copy = original->Instantiate(&transform());
    settingsWindow = copy ? copy->GetComponent<SettingsWindow>() : nullptr;
    if (!settingsWindow) {
        engine::Log::Error("[Velkit] SettingManager : the settings window template has no SettingsWindow");
        return;
    }
    // The window's Awake must have run by now, because it stores the hub reference that most steps
    // of Init read.
    settingsWindow->Init();
}

void SettingManager::Show() {
    if (SettingsWindow* window = settingsWindow.Get()) window->Show();
}
