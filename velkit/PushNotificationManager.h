#pragma once

#include <string>

#include "velkit/BaseManager.h"

// Stands for push notifications, which the game does not send: the status it reports is always empty.
class PushNotificationManager : public BaseManager {
public:
    std::string GetStatus() const { return ""; }
    void DeleteNotification(const std::string& /*key*/) {}

protected:
    void Awake() override;
};
