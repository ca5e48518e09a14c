#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class ObjectTemplate;
class Slider;
class TextLabel;
class Toggle;
class Transform;
class UiImage;
template <class T>
class TypeBuilder;
}  // namespace engine
class LangSelector;
class SettingsDebugWindow;
class ZDManager;

// The settings window: sound effects and music switches with their volumes, haptics, the language list,
// the privacy and consent page, and the version line, whose double tap opens the hidden debug window.
// It stores nothing itself: every change goes to the service that owns the value.
class SettingsWindow : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SettingsWindow>& type);

    engine::Ref<engine::Button> bClose;
    engine::Ref<engine::Button> bCloseBlackBG;
    engine::Ref<engine::Button> bDataPrivacy;
    engine::Ref<engine::GameObject> buttonsParent;
    engine::Ref<engine::GameObject> panelBts;
    engine::Ref<engine::GameObject> soundEffectsParent;
    engine::Ref<engine::Toggle> bSoundEffect;
    engine::Ref<engine::Slider> sSoundEffect;
    engine::Ref<engine::GameObject> soundMusicParent;
    engine::Ref<engine::Toggle> bSoundMusic;
    engine::Ref<engine::Slider> sSoundMusic;
    engine::Ref<engine::Toggle> bVibration;
    engine::Ref<engine::Button> bLang;
    engine::Ref<engine::UiImage> iLang;
    engine::Ref<engine::Transform> langsContent;
    // The first one is the "EN" entry and the model of the others.
    std::vector<engine::Ref<LangSelector>> langSelectors;
    // A selector made as the model is: every entry after the model is a copy of it.
    const engine::ObjectTemplate* pfLangSelector = nullptr;
    engine::Ref<engine::TextLabel> tVersion;
    engine::Ref<engine::Button> bVersion;
    engine::Ref<SettingsDebugWindow> debugWindow;
    // Real time of the last tap on the version line.
    double _versionLastClick = 0;
    engine::Ref<ZDManager> zdManager;

    // The window's object on, on its main page.
    void Show();
    // Wires every control.
    virtual void Init();
    // Binds a switch and a volume slider (0 to 10) to each other and to their actions (either may be empty).
    void InitToggleSliderCallbacks(engine::Toggle& toggle, std::function<void(bool)> onToggle, engine::Slider& slider,
                                   std::function<void(float)> onSlider);
    void UpdateCanvasScaler();
    void InitLangs();
    void InitButtons();
    void InitVibration();
    void InitSounds();
    void InitVersion();

    // Taps on the version line closer than this (real seconds) open the debug window.
    static constexpr double DOUBLE_TAP = 0.3;

protected:
    void Awake() override;
};
