#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "services/HapticsRecorder.h"
#include "services/UrlOpener.h"
#include "velkit/AdsFixture.h"
#include "velkit/I18n/I18nManager.h"
#include "velkit/I18n/I18nResourcesManager.h"
#include "velkit/Settings/SettingManager.h"
#include "velkit/Settings/SettingsDebugWindow.h"
#include "velkit/Settings/SettingsWindow.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/VibrationManager.h"

namespace testsupport {

// The hub with every manager the settings window talks to, over the game's own tables and window
// template, with a haptics recorder and a recording URL opener. The configuration allows sound effects,
// music and haptics unless a test changes it before MakeSettingsHub.
class SettingsFixture : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        auto haptics = std::make_unique<services::HapticsRecorder>();
        haptics_ = haptics.get();
        previousHaptics_ = services::Haptics::SetCurrent(std::move(haptics));
        previousOpener_ = services::UrlOpener::SetCurrent(std::make_unique<services::UrlOpener>());
        config->SoundEffect = config->SoundMusic = config->Vibration = true;
        config->gameZdId = "kartrace";
    }
    void TearDown() override {
        AdsFixture::TearDown();
        services::Haptics::SetCurrent(std::move(previousHaptics_));
        services::UrlOpener::SetCurrent(std::move(previousOpener_));
    }

    // `tables`, when given, may change the loaded translation tables before the window reads them.
    SettingsWindow& MakeSettingsHub(const std::function<void(I18nResourcesManager&)>& tables = {}) {
        ZDManager& hub = MakeAdsHub();
        engine::GameObject& go = hub.gameObject();
        go.AddComponent<VibrationManager>();
        go.AddComponent<SoundManager>().pfSoundElement =
            engine::Resources::Load<engine::ObjectTemplate>("Sounds/SoundElement");
        I18nResourcesManager& resources = go.AddComponent<I18nResourcesManager>();
        if (tables) tables(resources);
        go.AddComponent<I18nManager>().i18NResourcesManager = &resources;
        runtime().BeginCreationBatch();
        SettingManager& settings = go.AddComponent<SettingManager>();
        settings.defaultSettingsWindowTemplate = engine::Resources::Load<engine::ObjectTemplate>("Settings/SettingsWindow");
        runtime().EndCreationBatch();
        return *settings.settingsWindow;
    }

    ZDDataManager& data() { return *ZDManager::instance()->dataManager(); }
    SoundManager& sound() { return *ZDManager::instance()->soundManager(); }
    services::HapticsRecorder& haptics() { return *haptics_; }
    // A tap on a button, as a click does.
    static void Tap(const engine::Ref<engine::Button>& button) { button->onClick.Invoke(); }

private:
    services::HapticsRecorder* haptics_ = nullptr;
    std::unique_ptr<services::Haptics> previousHaptics_;
    std::unique_ptr<services::UrlOpener> previousOpener_;
};

}  // namespace testsupport
