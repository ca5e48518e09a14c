#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace services {

// One parameter of a named event: text or a floating-point number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

// The analytics-event service. A desktop build has no such service, so this stand-in keeps every event
// it receives, in order, for the run (tests and tools read them back).
class AnalyticsEvents {
public:
    static void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters = {});

    // Whether the service collects data; it is off until switched on.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool analyticsCollectionEnabled();
    // Checks (and would repair) what the service depends on; `done` runs on a later frame with whether
    // everything is available (the stand-in always is).
    static void CheckAndFixDependenciesAsync(std::function<void(bool available)> done);

    static const std::vector<AnalyticsEvent>& Recorded();
    // Number of recorded events with this name.
    static int Count(std::string_view name);
    // Forgets the events and switches collection off again.
    static void Clear();
};

}  // namespace services
