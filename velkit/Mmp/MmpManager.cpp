/*
 * Collects the enabled attribution services at creation, then starts them and passes events and
 * consent on to each in list order. The list is filled in Awake, so that must run before Init;
 * entries whose object is gone are skipped.
 */
#include "velkit/Mmp/MmpManager.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Runtime.h"
#include "velkit/Mmp/AttributionSdkManager.h"
#include "velkit/Mmp/MmpBaseManager.h"
#include "velkit/ZDConfig.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(MmpManager, -15);

void MmpManager::Reflect(engine::TypeBuilder<MmpManager>& type) {
    engine::DeclareFields(type, engine::Field("attributionSdkManager", &MmpManager::attributionSdkManager));
}

void MmpManager::Awake() {
    ZDManager& hub = RequireHub();
    hub._mmpManager = this;
    // With the setting off or no service linked the list stays empty, and Init still raises its
    // event.
    if (hub.zdConfig && hub.zdConfig->MmpAttribution && attributionSdkManager)
        _mmps.push_back(engine::Ref<MmpBaseManager>(attributionSdkManager.Get()));
}

void MmpManager::Init() {
    for (auto& ref : _mmps) {
        MmpBaseManager* mmp = ref.Get();
        if (!mmp) continue;
        mmp->gameObject().SetActive(true);
        mmp->Init();
    }
    // The flag is set after the event, so a listener reading IsInit() during the first Init gets
    // false.
    OnMmpsInit.Invoke();
    _isInit = true;
}

void MmpManager::SendEvent(const std::string& eventName) {
    for (auto& ref : _mmps)
        if (MmpBaseManager* mmp = ref.Get()) mmp->SendEvent(eventName);
}

void MmpManager::SetConsent(bool consent) {
    for (auto& ref : _mmps)
        if (MmpBaseManager* mmp = ref.Get()) mmp->SetConsent(consent);
}
