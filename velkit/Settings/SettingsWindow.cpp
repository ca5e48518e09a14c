/*
 * Fills the controls of the settings window from the hub's configuration and managers, then wires
 * them so that changes go back to those managers. Awake stores the hub and hides the window; Init
 * depends on that reference and so has to come later. Init adds listeners without removing earlier
 * ones, so it is meant to run once, while Show can be called as often as needed. Listeners that
 * need a manager fetch it through the hub at each event and skip the work when it is missing.
 */
#include "velkit/Settings/SettingsWindow.h"

#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceInfo.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "velkit/ABTestingManager.h"
#include "velkit/AdsManager.h"
#include "velkit/I18n/I18nManager.h"
#include "velkit/I18n/I18nResourcesManager.h"
#include "velkit/I18n/LangSelector.h"
#include "velkit/Settings/SettingsDebugWindow.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/VibrationManager.h"
#include "velkit/ZDConfig.h"
#include "velkit/ZDDataManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(SettingsWindow, 0);

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) g->SetActive(active);
}
template <class T>
void SetObjectActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->gameObject().SetActive(active);
}
template <class T>
bool ObjectActiveSelf(const engine::Ref<T>& component) {
    T* c = component.Get();
    // This reads the object's own switch, not whether it is visible. Awake has already hidden the
    // window when Init asks, so a test that included the parents would be false for every control.
    return c && c->gameObject().activeSelf();
}
}  // namespace

void SettingsWindow::Reflect(engine::TypeBuilder<SettingsWindow>& type) {
    using W = SettingsWindow;
    using engine::Field;
    engine::DeclareFields(type, Field("bClose", &W::bClose), Field("bCloseBlackBG", &W::bCloseBlackBG),
                          Field("bDataPrivacy", &W::bDataPrivacy), Field("buttonsParent", &W::buttonsParent),
                          Field("panelBts", &W::panelBts), Field("soundEffectsParent", &W::soundEffectsParent),
                          Field("bSoundEffect", &W::bSoundEffect), Field("sSoundEffect", &W::sSoundEffect),
                          Field("soundMusicParent", &W::soundMusicParent), Field("bSoundMusic", &W::bSoundMusic),
                          Field("sSoundMusic", &W::sSoundMusic), Field("bVibration", &W::bVibration),
                          Field("bLang", &W::bLang), Field("iLang", &W::iLang), Field("langsContent", &W::langsContent),
                          Field("langSelectors", &W::langSelectors), Field("pfLangSelector", &W::pfLangSelector),
                          Field("tVersion", &W::tVersion), Field("bVersion", &W::bVersion),
                          Field("debugWindow", &W::debugWindow));
}

void SettingsWindow::Awake() {
    zdManager = ZDManager::instance();
    // The window starts hidden.
    gameObject().SetActive(false);
}

void SettingsWindow::Show() {
    gameObject().SetActive(true);
    // The window may have been closed with the language list open, so both parts are set again at
    // each opening.
    SetActive(buttonsParent, true);
    if (engine::Transform* langs = langsContent.Get()) langs->gameObject().SetActive(false);
}

void SettingsWindow::Init() {
    UpdateCanvasScaler();
    InitLangs();
    InitButtons();
    InitVibration();
    InitSounds();
    InitVersion();
    // Has to follow InitLangs and InitVibration, which switch the objects of bLang and bVibration
    // on or off.
    SetActive(panelBts, ObjectActiveSelf(bSoundEffect) || ObjectActiveSelf(bSoundMusic) ||
                            ObjectActiveSelf(bVibration) || ObjectActiveSelf(bLang));
    if (SettingsDebugWindow* debug = debugWindow.Get()) debug->Init();
}

void SettingsWindow::UpdateCanvasScaler() {
    engine::CanvasScaler* scaler = GetComponentInParent<engine::CanvasScaler>();
    if (!scaler) return;
    const bool landscape = engine::DeviceInfo::screenWidth() > engine::DeviceInfo::screenHeight();
    // The value blends between fitting the width (0) and fitting the height (1). A 1920 x 1080
    // screen gets 0.69, mostly height; a 1080 x 1920 or square one gets 0, width only.
    scaler->matchWidthOrHeight = landscape ? 0.69f : 0.0f;
}

void SettingsWindow::InitLangs() {
    ZDManager* hub = zdManager.Get();
    I18nManager* i18n = hub ? hub->i18nManager() : nullptr;
    const I18nResourcesManager* tables = i18n ? i18n->i18NResourcesManager.Get() : nullptr;
    // A missing hub, manager or table set counts as zero languages, which hides the button just as
    // a single language does.
    const size_t count = tables ? tables->i18ns.size() : 0;
    SetObjectActive(bLang, count > 1);
    if (count < 2) return;

    // i18n needs no check here: a count of two or more can only come from tables reached through
    // it.
    if (engine::UiImage* image = iLang.Get()) image->sprite = i18n->GetCurrentSprite();
    if (engine::Button* button = bLang.Get()) {
        button->onClick.AddListener([this] {
            SetActive(buttonsParent, false);
            if (engine::Transform* langs = langsContent.Get()) langs->gameObject().SetActive(true);
        });
    }
    LangSelector* model = langSelectors.empty() ? nullptr : langSelectors.front().Get();
    for (const auto& [code, table] : tables->i18ns) {
        LangSelector* selector = nullptr;
        // The entry already in the window serves "EN" and the other codes each get a copy. With
        // EN, FR and DE, two copies are made.
        if (code == "EN") {
            selector = model;
        } else if (pfLangSelector && langsContent) {
            if (engine::GameObject* copy = pfLangSelector->Instantiate(langsContent.Get()))
                selector = copy->GetComponent<LangSelector>();
        }
        // A language whose entry could not be made is left out and the rest go on.
        if (!selector) continue;
        selector->Init(code, [this] {
            ZDManager* hub = zdManager.Get();
            I18nManager* i18n = hub ? hub->i18nManager() : nullptr;
            // The picture is read again here so that the button matches the language now current;
            // then the main page replaces the list.
            if (engine::UiImage* image = iLang.Get()) image->sprite = i18n ? i18n->GetCurrentSprite() : nullptr;
            SetActive(buttonsParent, true);
            if (engine::Transform* langs = langsContent.Get()) langs->gameObject().SetActive(false);
        });
    }
}

void SettingsWindow::InitButtons() {
    // Closing only deactivates the object, so its listeners stay in place for the next Show.
    for (const engine::Ref<engine::Button>& close : {bClose, bCloseBlackBG})
        if (engine::Button* button = close.Get()) button->onClick.AddListener([this] { gameObject().SetActive(false); });
    if (engine::Button* button = bDataPrivacy.Get()) {
        button->onClick.AddListener([this] {
            ZDManager* hub = zdManager.Get();
            if (AdsManager* ads = hub ? hub->adsManager() : nullptr) ads->DisplayGDPR();
        });
    }
}

void SettingsWindow::InitVibration() {
    ZDManager* hub = zdManager.Get();
    const ZDConfig* config = hub ? hub->zdConfig.get() : nullptr;
    const bool shown = config && config->Vibration;
    SetObjectActive(bVibration, shown);
    engine::Toggle* toggle = bVibration.Get();
    // Past this line hub is not null, because shown is true only when the configuration was
    // reached through it.
    if (!shown || !toggle) return;
    // Loaded before the listener is added, so showing the stored value neither saves it again nor
    // sets off a tap.
    if (ZDDataManager* data = hub->dataManager()) toggle->SetIsOn(data->GetVibration());
    toggle->onValueChanged.AddListener([this](bool on) {
        ZDManager* hub = zdManager.Get();
        if (!hub) return;
        // Stored before the tap is asked for, so that the tap goes by the new setting.
        if (ZDDataManager* data = hub->dataManager()) data->SetVibration(on);
        // Switched on, it answers with a light tap; switched off, the tap is refused.
        if (VibrationManager* vibration = hub->vibrationManager()) vibration->LightImpact(0.03f, "");
    });
}

void SettingsWindow::InitSounds() {
    ZDManager* hub = zdManager.Get();
    const ZDConfig* config = hub ? hub->zdConfig.get() : nullptr;
    SoundManager* sound = hub ? hub->soundManager() : nullptr;
    // Looks the manager up at each call. The listeners below copy this lambda, which holds nothing
    // but the window pointer, so it stays usable after InitSounds returns.
    auto soundManager = [this]() -> SoundManager* {
        ZDManager* h = zdManager.Get();
        return h ? h->soundManager() : nullptr;
    };

    const bool effects = config && config->SoundEffect;
    SetActive(soundEffectsParent, effects);
    if (effects && bSoundEffect && sSoundEffect) {
        if (sound) {
            bSoundEffect->SetIsOn(sound->AreEffectsEnabled());
            // Volumes run from 0 to 1 in the manager and from 0 to 10 on the slider: 0.7 is shown
            // as 7, and 7 is sent back as 0.7. The stored state is put in before the callbacks are
            // bound, since the toggle's callback would move the slider to 10 or 0 and lose the
            // stored volume.
            sSoundEffect->SetValue(sound->GetEffectsVolume() * 10.0f);
        }
        InitToggleSliderCallbacks(
            *bSoundEffect,
            [soundManager](bool on) {
                if (SoundManager* s = soundManager()) s->EnableEffects(on);
            },
            *sSoundEffect,
            [soundManager](float value) {
                if (SoundManager* s = soundManager()) s->SetEffectsVolume(value / 10.0f);
            });
    }

    const bool music = config && config->SoundMusic;
    SetActive(soundMusicParent, music);
    if (music && bSoundMusic && sSoundMusic) {
        if (sound) {
            bSoundMusic->SetIsOn(sound->IsMusicEnabled());
            // Same scale and same order as for the effects: a music volume of 0.3 is shown as 3,
            // before the callbacks exist.
            sSoundMusic->SetValue(sound->GetMusicVolume() * 10.0f);
        }
        InitToggleSliderCallbacks(
            *bSoundMusic,
            [soundManager](bool on) {
                if (SoundManager* s = soundManager()) s->EnableMusic(on);
            },
            *sSoundMusic,
            [soundManager](float value) {
                if (SoundManager* s = soundManager()) s->SetMusicVolume(value / 10.0f);
            });
    }
}

void SettingsWindow::InitToggleSliderCallbacks(engine::Toggle& toggle, std::function<void(bool)> onToggle,
                                               engine::Slider& slider, std::function<void(float)> onSlider) {
    // The listeners outlive this call and each one reaches for the other control, so they hold
    // Refs and check them instead of keeping the reference parameters.
    engine::Ref<engine::Toggle> toggleRef(toggle);
    engine::Ref<engine::Slider> sliderRef(slider);
    toggle.onValueChanged.AddListener([sliderRef, onToggle = std::move(onToggle)](bool on) {
        if (onToggle) onToggle(on);
        // Switching on asks for full volume and switching off for zero; the volume from before is
        // not remembered.
        if (engine::Slider* s = sliderRef.Get()) s->SetValue(on ? 10.0f : 0.0f);
    });
    slider.onValueChanged.AddListener([toggleRef, onSlider = std::move(onSlider)](float value) {
        // Only exactly 0 counts as off, so 0.5 still has the switch on.
        if (engine::Toggle* t = toggleRef.Get()) t->SetIsOn(value != 0.0f);
        if (onSlider) onSlider(value);
    });
}

void SettingsWindow::InitVersion() {
    if (engine::TextLabel* label = tVersion.Get()) {
        std::string text = "v" + engine::DeviceInfo::version() + "  sdk" + ZDConfig::VERSION;
        ZDManager* hub = zdManager.Get();
        // Asking draws the player's sample on the very first start.
        const std::string sample = hub && hub->abTestingManager() ? hub->abTestingManager()->GetPlayerSample() : "";
        // The sample is added in brackets only when there is one, as in "v1.0  sdk2.0 (B)";
        // otherwise the line ends after the sdk version.
        if (!sample.empty()) text += " (" + sample + ")";
        label->SetText(std::move(text));
    }
    if (engine::Button* button = bVersion.Get()) {
        button->onClick.AddListener([this] {
            // Unscaled time keeps the double tap working when the time scale is 0 or has been
            // changed from the debug window.
            const double now = engine::Time::unscaledTimeAsDouble();
            // Taps at 10.0 and 10.2 are 0.2 apart and open the debug window. Taps at 10.0 and 10.4
            // do not, but the one at 10.4 is stored below and can start a new pair.
            if (now - _versionLastClick < DOUBLE_TAP) {
                if (SettingsDebugWindow* debug = debugWindow.Get()) debug->gameObject().SetActive(true);
            }
            _versionLastClick = now;
        });
    }
}
