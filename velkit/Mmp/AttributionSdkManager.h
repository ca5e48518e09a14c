#pragma once

#include <map>
#include <string>

#include "velkit/AnalyticsManager.h"
#include "velkit/Mmp/MmpBaseManager.h"

namespace services {
class Attribution;
}

// Drives the attribution service: starts it once with the application's key and the device key, asks it
// for the deferred deep link and keeps the answer for the analytics session, and sends it named events
// and the consent choice once it is started (before that they are dropped).
class AttributionSdkManager : public MmpBaseManager {
public:
    // The service's application key: 32 characters from A to Z and 2 to 7; a setting of the build.
    static const std::string API_KEY;

    // The deferred deep-link answer, empty until the service answers.
    AnalyticsManager::AttributionData attributionData;

    void Init() override;
    void SendEvent(const std::string& eventName) override;
    void SetConsent(bool consent) override;
    void DeferredDeeplinkCallback(const std::map<std::string, std::string>& data);
    // Buckets of the interstitial (0 to 7) and rewarded (0 to 56 in eights) counts since install.
    int GetInters() const;
    int GetRewards() const;

    bool started() const { return _attributionSdk != nullptr; }

protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override {}

private:
    services::Attribution* _attributionSdk = nullptr;
};
