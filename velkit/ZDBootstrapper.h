#pragma once

// Starts the service library before the first scene: makes the hub from its template.
class ZDBootstrapper {
public:
    ZDBootstrapper() = delete;

    // With no hub yet, instantiates the template "ZDManager" and keeps it across scene changes.
    static void ExecuteZDManager();
};
