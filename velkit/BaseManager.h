#pragma once

#include "engine/core/Component.h"

class ZDManager;

// Base of every service manager: the hub reference shared by all, and the quit-aware destruction hook.
class BaseManager : public engine::Component {
public:
    // The hub; null until it initialises (and again once it is destroyed).
    static ZDManager* zdManager();

    bool isQuitting = false;

protected:
    static void SetZdManager(ZDManager* hub);

    void OnApplicationQuit() override;
    void OnDestroy() override;
    // Clean-up that must not run while the application quits.
    virtual void OnDestroyNotQuitting() {}

    // The hub, or the error a missing hub is (the engine logs it and the hook stops there).
    static ZDManager& RequireHub();

private:
    static engine::Ref<ZDManager> ZDMANAGER;
};
