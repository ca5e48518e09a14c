#pragma once

#include <string>

#include "velkit/BaseManager.h"

// Base of an attribution-service manager: start the service and forward named events to it.
class MmpBaseManager : public BaseManager {
public:
    virtual void Init() {}
    virtual void SendEvent(const std::string& /*eventName*/) {}
};
