#pragma once

#include "engine/core/Object.h"
#include "velkit/BaseManager.h"

namespace engine {
class ObjectTemplate;
template <class T>
class TypeBuilder;
}  // namespace engine
class SettingsWindow;

// The one settings window of the run: made hidden at start from the library's window template (or the
// configuration's replacement) under the manager's object, and shown on request.
class SettingManager : public BaseManager {
public:
    static void Reflect(engine::TypeBuilder<SettingManager>& type);

    // The library's own window, set in the hub template.
    const engine::ObjectTemplate* defaultSettingsWindowTemplate = nullptr;
    // The window made at start; the only one.
    engine::Ref<SettingsWindow> settingsWindow;

    // Opens the window on its main page.
    void Show();
    // Makes and initialises the window (once, at creation).
    void InstantiateWindow();

protected:
    void Awake() override;
};
