#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace services {

// The attribution service (a measurement partner). The desktop stand-in keeps every call it takes, in
// order, answers the deferred deep-link request with a configurable dictionary on a later frame (main
// thread), and, in a test build, writes each call to the log as "[Attribution] " + what it took.
class Attribution {
public:
    using DeeplinkHandler = std::function<void(const std::map<std::string, std::string>&)>;

    // One call the service took: what ("instance", "customer_user_id", "connect", "event", "opt_in",
    // "opt_out", "deeplink", "impressions", "impression") and its value.
    struct Call {
        std::string what;
        std::string value;
    };

    // The service's instance for an application key (one per process; the key is recorded).
    static Attribution& GetInstance(const std::string& apiKey);

    void SetCustomerUserId(const std::string& userId);
    void Connect();
    void SendEvent(const std::string& eventName);
    void OptIn();
    void OptOut();
    void GetDeeplink(DeeplinkHandler handler);
    // From now on the ad mediation service's revenue reports reach the service (each is recorded as an
    // "impression" with its revenue).
    void SubscribeAdMediationImpressions();

    // What the deep-link request answers; by default an organic install.
    static void SetDeeplinkAnswer(std::map<std::string, std::string> answer);
    static const std::vector<Call>& Recorded();
    // Values of the recorded calls of one kind, in order.
    static std::vector<std::string> Values(const std::string& what);
    // Forgets the calls and restores the default answer.
    static void Reset();

private:
    void Record(const std::string& what, const std::string& value = "");
};

}  // namespace services
