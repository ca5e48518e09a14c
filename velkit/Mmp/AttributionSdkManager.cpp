/*
 * Starts the attribution service at most once, from a direct Init or from the application's
 * resume, whichever comes first. The service pointer doubles as the started flag that gates events
 * and consent. The deep-link answer comes back through a callback and is copied into
 * attributionData, while the two bucket methods read the data manager's counters and need no
 * started service.
 */
#include "velkit/Mmp/AttributionSdkManager.h"

#include <algorithm>
#include <cctype>

#include "services/Attribution.h"
#include "velkit/RequestManager.h"
#include "velkit/ZDConfig.h"
#include "velkit/ZDDataManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(AttributionSdkManager, -10);

const std::string AttributionSdkManager::API_KEY = KARTRACE_ATTRIBUTION_KEY;

namespace {

// Ignores letter case, so "True" passes, but "1" or "yes" is false. The unsigned char parameter
// matters because tolower is undefined for negative char values.
bool IsTrue(std::string value) {
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
    return value == "true";
}

}  // namespace

void AttributionSdkManager::Init() {
    if (_attributionSdk) return;
    _attributionSdk = &services::Attribution::GetInstance(API_KEY);
    ZDManager& hub = RequireHub();
    RequestManager* requests = hub.requestManager();
    // The user id is set before Connect. Without a request manager the key is read from zdConfig,
    // which must then be present.
    _attributionSdk->SetCustomerUserId(requests ? requests->GetDeviceKey() : hub.zdConfig->deviceKey());
    _attributionSdk->Connect();
    // The answer may arrive after this component is gone, so the callback holds a Ref and checks
    // it.
    engine::Ref<AttributionSdkManager> self(*this);
    _attributionSdk->GetDeeplink([self](const std::map<std::string, std::string>& data) {
        if (AttributionSdkManager* m = self.Get()) m->DeferredDeeplinkCallback(data);
    });
    _attributionSdk->SubscribeAdMediationImpressions();
}

void AttributionSdkManager::OnApplicationPause(bool paused) {
    if (!paused) Init();
}

void AttributionSdkManager::SendEvent(const std::string& eventName) {
    if (_attributionSdk) _attributionSdk->SendEvent(eventName);
}

void AttributionSdkManager::SetConsent(bool consent) {
    if (!_attributionSdk) return;
    if (consent)
        _attributionSdk->OptIn();
    else
        _attributionSdk->OptOut();
}

// An empty answer still sets is_init. Keys missing from `data` leave their fields as they were.
void AttributionSdkManager::DeferredDeeplinkCallback(const std::map<std::string, std::string>& data) {
    attributionData.is_init = true;
    const auto text = [&](const char* key, std::optional<std::string>& field) {
        if (const auto it = data.find(key); it != data.end()) field = it->second;
    };
    const auto flag = [&](const char* key, bool& field) {
        if (const auto it = data.find(key); it != data.end()) field = IsTrue(it->second);
    };
    text("advertising_id", attributionData.advertising_id);
    text("ad_network", attributionData.ad_network);
    text("campaign_id", attributionData.campaign_id);
    text("campaign_name", attributionData.campaign_name);
    text("site_id", attributionData.site_id);
    text("referrer", attributionData.referrer);
    text("deferred_deeplink_url", attributionData.deferred_deeplink_url);
    flag("clicked_tenjin_link", attributionData.clicked_tenjin_link);
    flag("is_first_session", attributionData.is_first_session);
}

// 1 to 4 give 1, then steps of five: 5 gives 2, 24 gives 24 / 5 + 1 = 5. From 25 it is 6 and from
// 50 it is 7.
int AttributionSdkManager::GetInters() const {
    ZDDataManager* data = RequireHub().dataManager();
    const int count = data ? data->GetInterstitialsNb() : 0;
    if (count <= 0) return 0;
    if (count <= 4) return 1;
    if (count < 25) return count / 5 + 1;
    return count < 50 ? 6 : 7;
}

// 1 gives 8, 2 gives 16, 3 and 4 give 24. From 5 it grows by 8 every five: 5 gives 8 * (1 + 3) =
// 32, and 20 reaches the cap of 56.
int AttributionSdkManager::GetRewards() const {
    ZDDataManager* data = RequireHub().dataManager();
    const int count = data ? data->GetRewardedsNb() : 0;
    if (count <= 0) return 0;
    if (count <= 2) return 8 * count;
    if (count <= 4) return 24;
    return std::min(8 * (count / 5 + 3), 56);
}
