#pragma once

#include <functional>
#include <string>
#include <vector>

namespace services {

// The social SDK. The desktop stand-in keeps every call it takes, in order; its initialisation completes
// on a later frame (main thread), successfully unless told to fail, and HideGame plays its own screens
// covering (false) or uncovering (true) the game through the hide callback it was given.
class SocialSdk {
public:
    using InitCallback = std::function<void()>;
    using HideCallback = std::function<void(bool isGameShown)>;

    static void Init(InitCallback onInitComplete, HideCallback onHideGame);
    static bool IsInitialized();
    static void ActivateApp();

    // Stand-in controls.
    static void FailNextInit();
    static void HideGame(bool isGameShown);
    // "init", "activate_app", in the order taken.
    static const std::vector<std::string>& Recorded();
    static void Reset();
};

}  // namespace services
