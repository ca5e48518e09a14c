#pragma once

#include "velkit/BaseManager.h"

// Starts the social SDK when the configuration names a social application id, reports the app's
// activation to it, and lets the SDK freeze and unfreeze the game while its own screens cover it.
class SocialManager : public BaseManager {
public:
    // The SDK's initialisation has completed.
    void InitCallback();
    // The SDK's screens hide (false) or show again (true) the game.
    void OnHideGame(bool isGameShown);

    bool isEnable() const { return _isEnable; }

protected:
    void Awake() override;

private:
    bool _isEnable = false;
};
