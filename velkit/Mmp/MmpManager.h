#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "velkit/BaseManager.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class AttributionSdkManager;
class MmpBaseManager;

// Drives the attribution services: starts them all once the ad mediation service is ready and forwards
// named events and the consent choice to each. An event sent while no service is started is dropped.
class MmpManager : public BaseManager {
public:
    static void Reflect(engine::TypeBuilder<MmpManager>& type);

    // Raised at the end of every Init.
    engine::Event<> OnMmpsInit;
    // Set in the hub template.
    engine::Ref<AttributionSdkManager> attributionSdkManager;

    // Activates and starts every listed service, then raises OnMmpsInit.
    void Init();
    void SendEvent(const std::string& eventName);
    void SetConsent(bool consent);
    bool IsInit() const { return _isInit; }

protected:
    void Awake() override;

    // The services to drive, in order.
    std::vector<engine::Ref<MmpBaseManager>> _mmps;

private:
    bool _isInit = false;
};
