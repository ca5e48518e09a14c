/*
 * Enables collection inside the dependency check's completion callback, so the check comes first;
 * its bool result is ignored.
 */
#include "velkit/AnalyticsSdkManager.h"

#include "services/AnalyticsEvents.h"

ENGINE_COMPONENT(AnalyticsSdkManager, -15);

void AnalyticsSdkManager::Start() {
    services::AnalyticsEvents::CheckAndFixDependenciesAsync(
        [](bool) { services::AnalyticsEvents::SetAnalyticsCollectionEnabled(true); });
}
