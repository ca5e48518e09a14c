#pragma once

#include "velkit/BaseManager.h"

// Starts the analytics-event service: once its dependency check has completed, whatever the outcome,
// the service's data collection is switched on.
class AnalyticsSdkManager : public BaseManager {
protected:
    void Start() override;
};
