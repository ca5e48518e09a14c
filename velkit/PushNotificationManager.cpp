/*
 * Enters the manager in the hub when it wakes.
 */
#include "velkit/PushNotificationManager.h"

#include "velkit/ZDManager.h"

ENGINE_COMPONENT(PushNotificationManager, -15);

void PushNotificationManager::Awake() { RequireHub()._pushNotificationManager = this; }
