#include "velkit/Mmp/MmpManager.h"

#include "engine/core/Runtime.h"
#include "velkit/Mmp/MmpBaseManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(MmpManager, -15);

void MmpManager::Awake() { RequireHub()._mmpManager = this; }

void MmpManager::Init() {
    for (auto& ref : _mmps) {
        MmpBaseManager* mmp = ref.Get();
        if (!mmp) continue;
        mmp->gameObject().SetActive(true);
        mmp->Init();
    }
    OnMmpsInit.Invoke();
    _isInit = true;
}

void MmpManager::SendEvent(const std::string& eventName) {
    for (auto& ref : _mmps)
        if (MmpBaseManager* mmp = ref.Get()) mmp->SendEvent(eventName);
}
