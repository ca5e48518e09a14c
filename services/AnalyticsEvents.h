#pragma once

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

    static const std::vector<AnalyticsEvent>& Recorded();
    // Number of recorded events with this name.
    static int Count(std::string_view name);
    static void Clear();
};

}  // namespace services
