/*
 * Records attribution calls as pairs of what and value, and answers deep-link requests from a
 * stored dictionary. The public methods go through Record, which appends to the process-wide State
 * and logs in a test build. Revenue events of the ad mediation service enter the same list through
 * listeners.
 */
#include "services/Attribution.h"

#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/device/BuildKind.h"
#include "services/AdMediation.h"

namespace services {
namespace {

std::map<std::string, std::string> OrganicInstall() { return {{"ad_network", "organic"}, {"clicked_tenjin_link", "false"}}; }

struct State {
    std::vector<Attribution::Call> calls;
    // The default sits in the initialiser, so assigning a fresh State in Reset restores it along
    // with the empty call list.
    std::map<std::string, std::string> answer = OrganicInstall();
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

// The key does not select an instance: each call returns the same object and adds another
// "instance" record.
Attribution& Attribution::GetInstance(const std::string& apiKey) {
    static Attribution service;
    service.Record("instance", apiKey);
    return service;
}

void Attribution::Record(const std::string& what, const std::string& value) {
    Current().calls.push_back({what, value});
    if (engine::BuildKind::isTestBuild()) engine::Log::Info("[Attribution] " + what + (value.empty() ? "" : " " + value));
}

void Attribution::SetCustomerUserId(const std::string& userId) { Record("customer_user_id", userId); }
void Attribution::Connect() { Record("connect"); }
void Attribution::SendEvent(const std::string& eventName) { Record("event", eventName); }
void Attribution::OptIn() { Record("opt_in"); }
void Attribution::OptOut() { Record("opt_out"); }

void Attribution::GetDeeplink(DeeplinkHandler handler) {
    Record("deeplink");
    if (!handler) return;
    // The dictionary is looked up when the handler runs, so SetDeeplinkAnswer may still change it
    // after the request.
    engine::Runtime::Get().scheduler().Invoke(nullptr, 0, engine::TimeKind::Real,
                                              [handler = std::move(handler)] { handler(Current().answer); });
}

void Attribution::SubscribeAdMediationImpressions() {
    Record("impressions");
    // The listeners go to the service that is current now; one installed later needs its own
    // subscription.
    AdMediation& mediation = AdMediation::Current();
    const auto take = [this](const std::string&, const AdInfo& info) {
        char revenue[32];
        // Six decimals keep small revenues readable: an "INTER" advert that pays 0.0123 is
        // recorded as "INTER 0.012300".
        std::snprintf(revenue, sizeof revenue, "%.6f", info.revenue);
        Record("impression", info.adFormat + " " + revenue);
    };
    mediation.OnInterstitialAdRevenuePaidEvent.AddListener(take);
    mediation.OnRewardedAdRevenuePaidEvent.AddListener(take);
    mediation.OnBannerAdRevenuePaidEvent.AddListener(take);
}

void Attribution::SetDeeplinkAnswer(std::map<std::string, std::string> answer) { Current().answer = std::move(answer); }

const std::vector<Attribution::Call>& Attribution::Recorded() { return Current().calls; }

std::vector<std::string> Attribution::Values(const std::string& what) {
    std::vector<std::string> values;
    for (const Call& call : Current().calls)
        if (call.what == what) values.push_back(call.value);
    return values;
}

void Attribution::Reset() { Current() = State{}; }

namespace {
const bool reset [[maybe_unused]] = engine::ResetRegistry::Add(&Attribution::Reset);
}  // namespace

}  // namespace services
