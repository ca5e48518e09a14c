/*
 * Keeps analytics events in memory in the order they are logged, next to a switch for data
 * collection. Both live in function-local statics, built on first use, and Clear resets the two
 * together.
 */
#include "services/AnalyticsEvents.h"
#include "engine/core/ResetRegistry.h"

#include <algorithm>
#include <utility>

#include "engine/core/Runtime.h"

namespace services {
namespace {

std::vector<AnalyticsEvent>& Events() {
    static std::vector<AnalyticsEvent> events;
    return events;
}

bool& CollectionEnabled() {
    static bool enabled = false;
    return enabled;
}

}  // namespace

void AnalyticsEvents::SetAnalyticsCollectionEnabled(bool enabled) { CollectionEnabled() = enabled; }

bool AnalyticsEvents::analyticsCollectionEnabled() { return CollectionEnabled(); }

void AnalyticsEvents::CheckAndFixDependenciesAsync(std::function<void(bool available)> done) {
    if (!done) return;
    engine::Runtime::Get().scheduler().Invoke(nullptr, 0, engine::TimeKind::Real, [done = std::move(done)] { done(true); });
}

// Events are recorded whether or not collection is switched on.
void AnalyticsEvents::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    Events().push_back({std::move(name), std::move(parameters)});
}

// This is the live list, so a later LogEvent can invalidate iterators into it and Clear empties
// it.
const std::vector<AnalyticsEvent>& AnalyticsEvents::Recorded() { return Events(); }

// Names must match exactly; after "start", "win", "start" the count for "start" is 2.
int AnalyticsEvents::Count(std::string_view name) {
    return static_cast<int>(
        std::count_if(Events().begin(), Events().end(), [&](const AnalyticsEvent& e) { return e.name == name; }));
}

void AnalyticsEvents::Clear() {
    Events().clear();
    CollectionEnabled() = false;
}

namespace {
const bool reset [[maybe_unused]] = engine::ResetRegistry::Add(&AnalyticsEvents::Clear);
}  // namespace

}  // namespace services
