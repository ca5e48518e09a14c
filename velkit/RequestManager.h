#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "velkit/BaseManager.h"

// The games API client: builds the address of a path, posts JSON bodies, hands at most one finished
// request a frame to its callback, logs its traffic in the request log category, and supplies the
// identity values the analytics session carries. At start it asks for the advertising identifier and
// stores it for later sessions.
class RequestManager : public BaseManager {
public:
    enum class e_Platforms { None = 0, Ios = 1, Android = 2 };
    // Receives the answer's body as text; none when the request failed.
    using OnComplete = std::function<void(const std::optional<std::string>& text)>;

    // The games API base and a local development server's; both paths end in "/v". Deployment values:
    // set when building (KARTRACE_URL_PROD, KARTRACE_URL_DEV); KARTRACE_GAMES_API in the environment
    // replaces the production base at start-up.
    static std::string URL_PROD;
    static std::string URL_DEV;
    static constexpr int VERSION = 6;
    static inline bool DEV_MODE = false;
    // A request not finished after this many seconds (engine real time) fails.
    static constexpr double kTimeout = 30.0;

    static std::string GetUrlEmptyStatic(const std::string& path, bool prod);
    std::string GetUrlEmpty(const std::string& path) const { return GetUrlEmptyStatic(path, false); }

    // Posts the JSON text to the address; `action` (may be empty) gets the answer.
    void SendPost(const std::string& uri, const std::string& data, OnComplete action);
    // One line in the request log category.
    void DebugLog(std::string_view message) const;

    std::string GetDeviceKey() const;
    std::string GetAdvertisingId() const;
    std::string GetDeviceAdvertisingId() const { return GetAdvertisingId(); }
    int GetPlatform() const { return static_cast<int>(e_Platforms::Android); }
    int GetDevicePlatform() const { return GetPlatform(); }
    std::string GetGameKey() const;
    std::string GetGameVersion() const;
    std::string GetGameAbTesting() const;

    // What a finished request hands its callback: none for a connection or protocol error, otherwise
    // the answer's body as UTF-8 text.
    static std::optional<std::string> ResponseText(engine::HttpResult result, std::string_view body);

    // Requests waiting to be handed on.
    size_t pendingCount() const { return _requests.size(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The text as logged: outside test builds the device key and the advertising identifier show only
    // their first four characters.
    std::string Masked(std::string text) const;

    std::vector<std::pair<std::shared_ptr<engine::HttpRequest>, OnComplete>> _requests;
};
