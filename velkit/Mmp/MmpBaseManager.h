#pragma once

#include <string>

#include "velkit/BaseManager.h"

// Base of an attribution-service manager: start the service, forward named events and the consent
// choice to it. All three do nothing here.
class MmpBaseManager : public BaseManager {
public:
    virtual void Init() {}
    virtual void SendEvent(const std::string& /*eventName*/) {}
    virtual void SetConsent(bool /*consent*/) {}
};
