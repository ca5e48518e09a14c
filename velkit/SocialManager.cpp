/*
 * Awake enables the manager only when the configuration has a SocialAppId, and otherwise logs a
 * warning. Activation is reported at once if the SDK is already initialised, or else from its
 * initialisation callback.
 */
#include "velkit/SocialManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/SocialSdk.h"
#include "velkit/ZDConfig.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(SocialManager, -15);

void SocialManager::Awake() {
    ZDManager& hub = RequireHub();
    hub._socialManager = this;
    if (hub.zdConfig && !hub.zdConfig->SocialAppId.empty()) {
        // Set before the calls below, since InitCallback and OnHideGame return at once while it is
        // false.
        _isEnable = true;
        if (services::SocialSdk::IsInitialized()) {
            InitCallback();
        } else {
            // The callbacks check this Ref, so one that arrives after the component is gone does
            // nothing.
            engine::Ref<SocialManager> self(*this);
            services::SocialSdk::Init(
                [self] {
                    if (SocialManager* m = self.Get()) m->InitCallback();
                },
                [self](bool isGameShown) {
                    if (SocialManager* m = self.Get()) m->OnHideGame(isGameShown);
                });
        }
        return;
    }
    ZDConfig::LogWarning("[Facebook] not init");
}

void SocialManager::InitCallback() {
    if (!_isEnable) return;
    if (services::SocialSdk::IsInitialized())
        services::SocialSdk::ActivateApp();
    else
        engine::Log::Info("Failed to Initialize the Facebook SDK");
}

void SocialManager::OnHideGame(bool isGameShown) {
    if (!_isEnable) return;
    // A scale of 0 stops scaled time, and 1 is normal speed.
    engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}
