#include "services/AnalyticsEvents.h"
#include "engine/core/ResetRegistry.h"

#include <algorithm>

namespace services {
namespace {

std::vector<AnalyticsEvent>& Events() {
    static std::vector<AnalyticsEvent> events;
    return events;
}

}  // namespace

void AnalyticsEvents::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    Events().push_back({std::move(name), std::move(parameters)});
}

const std::vector<AnalyticsEvent>& AnalyticsEvents::Recorded() { return Events(); }

int AnalyticsEvents::Count(std::string_view name) {
    return static_cast<int>(
        std::count_if(Events().begin(), Events().end(), [&](const AnalyticsEvent& e) { return e.name == name; }));
}

void AnalyticsEvents::Clear() { Events().clear(); }

namespace {
const bool reset [[maybe_unused]] = engine::ResetRegistry::Add(&AnalyticsEvents::Clear);
}  // namespace

}  // namespace services
