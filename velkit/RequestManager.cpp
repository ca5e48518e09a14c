/*
 * Sends JSON posts and hands their answers back on the frame update. SendPost queues a request
 * together with its callback, and Update later takes out one finished pair, turns the result into
 * text or none and calls back. Logging passes through a category check and then masking, which
 * uses the same identity getters that callers use. Those getters tolerate a missing hub, unlike
 * Awake and the advertising identifier callback, which require one.
 */
#include "velkit/RequestManager.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponseText.h"
#include "velkit/ABTestingManager.h"
#include "services/AdvertisingIdentifier.h"
#include "velkit/ZDConfig.h"
#include "velkit/ZDDataManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(RequestManager, -15);

namespace {

// A variable that is set but empty counts as unset. The value is read once, during static
// initialisation.
std::string ProductionBase() {
    const char* games = std::getenv("KARTRACE_GAMES_API");
    return games && *games ? games : KARTRACE_URL_PROD;
}

}  // namespace

std::string RequestManager::URL_PROD = ProductionBase();
std::string RequestManager::URL_DEV = KARTRACE_URL_DEV;

std::string RequestManager::GetUrlEmptyStatic(const std::string& path, bool prod) {
    // The development base needs both DEV_MODE on and `prod` false; with DEV_MODE off, `prod`
    // makes no difference.
    const std::string& base = DEV_MODE && !prod ? URL_DEV : URL_PROD;
    // The base ends in "/v", so "session" becomes ".../v6/session"; `path` must not start with a
    // slash of its own.
    return base + std::to_string(VERSION) + "/" + path;
}

void RequestManager::Awake() { RequireHub()._requestManager = this; }

void RequestManager::Start() {
    engine::Ref<RequestManager> self(*this);
    services::AdvertisingIdentifier::RequestAsync([self](const std::string& identifier, bool, const std::string&) {
        RequestManager* m = self.Get();
        // An empty identifier is ignored, which keeps the one stored earlier.
        if (!m || identifier.empty()) return;
        if (ZDDataManager* data = m->RequireHub().dataManager()) data->SetAdvertisingId(identifier);
    });
}

void RequestManager::SendPost(const std::string& uri, const std::string& data, OnComplete action) {
    engine::HttpRequest::Options options;
    options.method = "POST";
    options.url = uri;
    options.body = data;
    options.headerName = "Content-Type";
    options.headerValue = "application/json";
    options.timeout = kTimeout;
    auto request = engine::HttpClient::Main().Send(std::move(options));
    // Without a callback the request is not queued, so its result is never looked at or logged
    // here.
    if (action) _requests.emplace_back(std::move(request), std::move(action));
    DebugLog("[POST] " + uri + " = " + data);
}

// None marks a failure. An answer with an empty body still counts as a success, so callers should
// test for none and not for empty text.
std::optional<std::string> RequestManager::ResponseText(engine::HttpResult result, std::string_view body) {
    if (result == engine::HttpResult::ConnectionError || result == engine::HttpResult::ProtocolError) return std::nullopt;
    return engine::HttpResponseText(body);
}

void RequestManager::Update() {
    for (auto it = _requests.begin(); it != _requests.end(); ++it) {
        const engine::HttpRequest& request = *it->first;
        if (!request.isDone()) continue;
        // Taken out first: the callback may send another request.
        auto [taken, action] = std::move(*it);
        _requests.erase(it);
        const auto text = ResponseText(taken->result(), taken->responseBody());
        if (!text) DebugLog("[HttpRequest][ERROR] " + taken->url() + " " + taken->error());
        action(text);
        // The loop has to end here: the erase invalidated the iterator, and the callback may have
        // grown the vector. With A pending and B and C done, B is handed on in this frame and C in
        // the next.
        return;
    }
}

void RequestManager::DebugLog(std::string_view message) const {
    ZDManager* hub = zdManager();
    // Checked before masking, so a switched-off category costs no string work.
    if (!hub || !hub->zdConfig || !HasFlag(hub->zdConfig->activeLogs, ZDLogCategories::VKRequests)) return;
    engine::Log::Info("[Velkit - Request]" + Masked(std::string(message)));
}

std::string RequestManager::Masked(std::string text) const {
    if (ZDManager::IsTestBuild()) return text;
    for (const std::string& secret : {GetDeviceKey(), GetAdvertisingId()}) {
        // Four characters or fewer would be shown whole anyway. This also skips an empty value,
        // which find would match at every position, so the loop below would never end.
        if (secret.size() <= 4) continue;
        const std::string shown = secret.substr(0, 4) + "...";
        // The search resumes behind the shortened form: "abcdefgh" becomes "abcd...", and the next
        // search starts seven characters further on.
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + shown.size()))
            text.replace(at, secret.size(), shown);
    }
    return text;
}

// Without a hub or its configuration the device's own identifier stands in, so masking and the
// attribution service still get a key.
std::string RequestManager::GetDeviceKey() const {
    ZDManager* hub = zdManager();
    return hub && hub->zdConfig ? hub->zdConfig->deviceKey() : engine::DeviceInfo::deviceUniqueIdentifier();
}

std::string RequestManager::GetAdvertisingId() const {
    ZDManager* hub = zdManager();
    ZDDataManager* data = hub ? hub->dataManager() : nullptr;
    return data ? data->GetAdvertisingId() : "";
}

std::string RequestManager::GetGameKey() const {
    ZDManager* hub = zdManager();
    return hub && hub->zdConfig ? hub->zdConfig->gameZdId : "";
}

std::string RequestManager::GetGameVersion() const { return engine::DeviceInfo::version(); }

// Empty when there is no A/B testing manager.
std::string RequestManager::GetGameAbTesting() const {
    ZDManager* hub = zdManager();
    ABTestingManager* ab = hub ? hub->abTestingManager() : nullptr;
    return ab ? ab->GetPlayerSample() : "";
}
