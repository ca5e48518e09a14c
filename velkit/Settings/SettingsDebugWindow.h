#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class InputField;
class ObjectTemplate;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

// The hidden debug page of the settings window. Locked by the configured game identifier until the right
// password was entered once on this install; unlocked it offers the ad mediation debugger, a chooser that
// forces the A/B sample (wiping the install and quitting), value entries for the interstitial interval and
// the time scale, and entries the game adds of its own.
class SettingsDebugWindow : public engine::Component {
public:
    // The value an input entry shows when its page opens.
    using CurrentValueSetter = std::function<std::string()>;

    static void Reflect(engine::TypeBuilder<SettingsDebugWindow>& type);

    engine::Ref<engine::GameObject> pwdPopup;
    engine::Ref<engine::InputField> pwdInput;
    engine::Ref<engine::Button> bPwdCancel;
    engine::Ref<engine::Button> bPwdOk;
    engine::Ref<engine::GameObject> cheatsWindow;
    engine::Ref<engine::Button> bClose;
    const engine::ObjectTemplate* pfDebugButton = nullptr;
    engine::Ref<engine::Transform> cheatsContent;
    engine::Ref<engine::Button> bMediationDebugger;
    engine::Ref<engine::Button> bChooseAB;
    engine::Ref<engine::GameObject> abInputWindow;
    engine::Ref<engine::Dropdown> abDropdown;
    engine::Ref<engine::Button> bAbCancel;
    engine::Ref<engine::Button> bAbOk;
    engine::Ref<engine::GameObject> customInputWindow;
    engine::Ref<engine::InputField> customInput;
    engine::Ref<engine::Button> bInputCancel;
    engine::Ref<engine::Button> bInputOk;
    std::function<void(const std::string&)> _currentInputAction;

    // Wires the pages and adds the built-in entries (once, while the window is hidden).
    void Init();
    // Sets the pages for a new opening.
    void Reset();
    void InitPasswordWindow();
    void InitABWindow();
    void InitCustomInputWindow();
    // The password entry holds the configured game identifier, exactly.
    bool IsPasswordValid() const;
    // A new entry under the others, titled `buttonTitle`, with no click listener.
    engine::Button* CreateButton(const std::string& buttonTitle);
    // Makes `button` open the input page for `onValidate`, showing `currentValue` (or nothing).
    void SetupCustomWindow(engine::Button& button, std::function<void(const std::string&)> onValidate,
                           CurrentValueSetter currentValue);

    // Entries of the hub's settings window; null when there is none.
    static engine::Button* AddInputCustomDebug(const std::string& buttonTitle,
                                               std::function<void(const std::string&)> onValidate,
                                               CurrentValueSetter currentValue = nullptr);
    static engine::Button* AddDirectCustomDebug(const std::string& buttonTitle, std::function<void()> onClick);

    // A number as the entries show it, and text read as one (false, nothing read, when it is not a number).
    static std::string FormatNumber(float value);
    static bool ParseNumber(const std::string& text, float& value);

protected:
    void OnEnable() override;

private:
    // The window the hub's settings manager made.
    static SettingsDebugWindow* HubWindow();
};
