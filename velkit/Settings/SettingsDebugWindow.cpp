/*
 * Each time the object is enabled, Reset shows either the password popup or the entries, according
 * to a flag kept by the data manager. Init wires the buttons and adds two entries of its own.
 * Entries that take a value share one input page: a click on the entry fills the page and puts its
 * action in _currentInputAction, and OK runs that action with the typed text. The static Add
 * functions build entries the same way on the window reached through the hub.
 */
#include "velkit/Settings/SettingsDebugWindow.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/assets/FieldReader.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/TextLabel.h"
#include "services/AdMediation.h"
#include "velkit/ABTestingManager.h"
#include "velkit/Abstracts/ADataManager.h"
#include "velkit/AdsManager.h"
#include "velkit/Settings/SettingManager.h"
#include "velkit/Settings/SettingsWindow.h"
#include "velkit/ZDConfig.h"
#include "velkit/ZDDataManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(SettingsDebugWindow, 0);

namespace {
// Space between two entries, in canvas units.
constexpr float kEntrySpacing = 24.0f;

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) g->SetActive(active);
}
// Listeners add up and are not removed here, so the set-up methods that use this must run once per
// window; a second run would make a click act twice.
void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* b = button.Get()) b->onClick.AddListener(std::move(action));
}
void SetTextColor(engine::InputField* input, engine::Vec4 color) {
    if (!input) return;
    if (engine::TextGraphic* text = input->textComponent.Get()) text->SetColor(color);
}
ZDManager* Hub() { return ZDManager::instance(); }
const ZDConfig* Config() {
    ZDManager* hub = Hub();
    return hub ? hub->zdConfig.get() : nullptr;
}
}  // namespace

void SettingsDebugWindow::Reflect(engine::TypeBuilder<SettingsDebugWindow>& type) {
    using W = SettingsDebugWindow;
    using engine::Field;
    engine::DeclareFields(type, Field("pwdPopup", &W::pwdPopup), Field("pwdInput", &W::pwdInput),
                          Field("bPwdCancel", &W::bPwdCancel), Field("bPwdOk", &W::bPwdOk),
                          Field("cheatsWindow", &W::cheatsWindow), Field("bClose", &W::bClose),
                          Field("pfDebugButton", &W::pfDebugButton), Field("cheatsContent", &W::cheatsContent),
                          Field("bMediationDebugger", &W::bMediationDebugger), Field("bChooseAB", &W::bChooseAB),
                          Field("abInputWindow", &W::abInputWindow), Field("abDropdown", &W::abDropdown),
                          Field("bAbCancel", &W::bAbCancel), Field("bAbOk", &W::bAbOk),
                          Field("customInputWindow", &W::customInputWindow), Field("customInput", &W::customInput),
                          Field("bInputCancel", &W::bInputCancel), Field("bInputOk", &W::bInputOk));
}

void SettingsDebugWindow::OnEnable() { Reset(); }

void SettingsDebugWindow::Init() {
    OnClick(bClose, [this] { gameObject().SetActive(false); });
    InitPasswordWindow();
    OnClick(bMediationDebugger, [] { services::AdMediation::Current().ShowMediationDebugger(); });
    InitABWindow();
    InitCustomInputWindow();

    if (engine::Button* delay = CreateButton("Change Interstitial Delay")) {
        SetupCustomWindow(
            *delay,
            [](const std::string& text) {
                ZDManager* hub = Hub();
                AdsManager* ads = hub ? hub->adsManager() : nullptr;
                float value = 0;
                // Text that does not parse leaves the override as it was.
                if (ads && ParseNumber(text, value)) ads->delayInterstitialOverride = value;
            },
            [] {
                ZDManager* hub = Hub();
                const AdsManager* ads = hub ? hub->adsManager() : nullptr;
                // A negative override counts as not set, so the entry then shows the configured
                // interval. An override of 0 is a real value and is shown as 0.
                if (ads && ads->delayInterstitialOverride >= 0) return FormatNumber(ads->delayInterstitialOverride);
                const ZDConfig* config = Config();
                return FormatNumber(config ? config->InterstitialInterval : 0.0f);
            });
    }
    if (engine::Button* timescale = CreateButton("Change Timescale")) {
        SetupCustomWindow(
            *timescale,
            [](const std::string& text) {
                float value = 0;
                if (ParseNumber(text, value)) engine::Time::SetTimeScale(value);
            },
            [] { return FormatNumber(engine::Time::timeScale()); });
    }
}

void SettingsDebugWindow::Reset() {
    ZDManager* hub = Hub();
    const ZDDataManager* data = hub ? hub->dataManager() : nullptr;
    // Without a hub or a data manager the window counts as locked and the password popup is shown.
    const bool opened = data && data->GetDebugWindowOpened();
    SetActive(pwdPopup, !opened);
    SetActive(cheatsWindow, opened);
    // Both input pages are closed here as well, so one left open when the window was closed does
    // not come back with the next opening.
    SetActive(abInputWindow, false);
    SetActive(customInputWindow, false);
}

void SettingsDebugWindow::InitPasswordWindow() {
    OnClick(bPwdCancel, [this] { gameObject().SetActive(false); });
    if (engine::InputField* input = pwdInput.Get()) {
        // An edit turns the text black again, which clears the red left by a wrong password. The
        // listener holds a Ref and resolves it at each edit; SetTextColor accepts null.
        input->onValueChanged.AddListener(
            [ref = engine::Ref<engine::InputField>(input)](const std::string&) { SetTextColor(ref.Get(), {0, 0, 0, 1}); });
    }
    OnClick(bPwdOk, [this] {
        if (IsPasswordValid()) {
            ZDManager* hub = Hub();
            // Storing the flag is what lets later openings skip the popup. Without a data manager
            // the entries still appear, but only until the next Reset.
            if (ZDDataManager* data = hub ? hub->dataManager() : nullptr) data->SetDebugWindowOpened(true);
            SetActive(pwdPopup, false);
            SetActive(cheatsWindow, true);
        } else {
            SetTextColor(pwdInput.Get(), {1, 0, 0, 1});
        }
    });
}

bool SettingsDebugWindow::IsPasswordValid() const {
    const engine::InputField* input = pwdInput.Get();
    const ZDConfig* config = Config();
    // A missing input field or configuration gives false, so the popup then stays up.
    return input && config && input->text == config->gameZdId;
}

void SettingsDebugWindow::InitABWindow() {
    engine::Button* choose = bChooseAB.Get();
    const ZDConfig* config = Config();
    // With no samples to choose from the button is disabled and nothing below is wired.
    if (!config || config->ABSamples.empty()) {
        if (choose) choose->SetInteractable(false);
        return;
    }
    if (choose) choose->SetInteractable(true);
    if (engine::Dropdown* dropdown = abDropdown.Get()) {
        dropdown->options.clear();
        // "control" goes in front of the configured samples, so it has index 0. With samples A and
        // B the list is control, A, B, and a dropdown value of 2 picks B.
        dropdown->options.push_back("control");
        for (const std::string& sample : config->ABSamples) dropdown->options.push_back(sample);
        dropdown->RefreshShownValue();
    }
    OnClick(bChooseAB, [this] { SetActive(abInputWindow, true); });
    OnClick(bAbCancel, [this] { SetActive(abInputWindow, false); });
    OnClick(bAbOk, [this] {
        const engine::Dropdown* dropdown = abDropdown.Get();
        if (!dropdown || dropdown->options.empty()) return;
        // With three options a value of 5 becomes 2 and a value of -1 becomes 0. The test for an
        // empty list has to come first, since the upper bound would be -1 and std::clamp needs a
        // lower bound that is not above the upper one.
        const int index = std::clamp(dropdown->value, 0, static_cast<int>(dropdown->options.size()) - 1);
        const std::string option = dropdown->options[static_cast<size_t>(index)];
        ZDManager* hub = Hub();
        ABTestingManager* ab = hub ? hub->abTestingManager() : nullptr;
        ZDDataManager* data = hub ? hub->dataManager() : nullptr;
        // Both managers are checked before the wipe, so a missing one leaves the stored data
        // untouched.
        if (!ab || !data) return;
        // The chosen sample starts a fresh install.
        ADataManager::DeleteAll(true);
        // Stored after the wipe, so the wipe cannot take the new sample away, and before the quit
        // that ends this run.
        data->SetPlayerSample(ab->ConvertSample(option, false));
        engine::Application::Quit();
    });
}

void SettingsDebugWindow::InitCustomInputWindow() {
    OnClick(bInputCancel, [this] { SetActive(customInputWindow, false); });
    OnClick(bInputOk, [this] {
        // A copy: the action may replace itself.
        const auto action = _currentInputAction;
        // Without an input field the action gets an empty string. The page closes whatever the
        // action made of the text: "abc" entered for the time scale changes nothing and still
        // closes it.
        if (action) action(customInput ? customInput->text : std::string());
        SetActive(customInputWindow, false);
    });
}

engine::Button* SettingsDebugWindow::CreateButton(const std::string& buttonTitle) {
    engine::Transform* content = cheatsContent.Get();
    if (!pfDebugButton || !content) return nullptr;
    // Counted before the new entry is made, as that entry becomes a child too. The count is the
    // number of rows to move down: with two children present and an entry 100 units high, the
    // third goes 2 * (100 + 24) = 248 units below the template's position.
    const int row = static_cast<int>(content->childCount());
    engine::GameObject* entry = pfDebugButton->Instantiate(content);
    if (!entry) return nullptr;
    engine::Button* button = entry->GetComponent<engine::Button>();
    if (!button) return nullptr;
    button->onClick.RemoveAllListeners();
    if (engine::TextLabel* label = entry->GetComponentInChildren<engine::TextLabel>(true)) label->SetText(buttonTitle);
    // Entries stand one under the other in the order they are made.
    if (auto* rect = entry->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(rect->anchoredPosition() -
                                  engine::Vec2(0.0f, (rect->sizeDelta.y + kEntrySpacing) * static_cast<float>(row)));
    return button;
}

void SettingsDebugWindow::SetupCustomWindow(engine::Button& button, std::function<void(const std::string&)> onValidate,
                                            CurrentValueSetter currentValue) {
    // The current value is asked for at each click and not at set-up, so the page shows what holds
    // at that moment.
    button.onClick.AddListener([this, onValidate = std::move(onValidate), currentValue = std::move(currentValue)] {
        SetActive(customInputWindow, true);
        if (engine::InputField* input = customInput.Get()) input->SetText(currentValue ? currentValue() : "");
        // There is one action for the whole page. Each opening overwrites it, so OK acts for the
        // entry opened last.
        _currentInputAction = onValidate;
    });
}

// Follows hub, settings manager, settings window and debug window in turn. A gap at one of these
// steps gives null, which the Add functions pass on as a null button.
SettingsDebugWindow* SettingsDebugWindow::HubWindow() {
    ZDManager* hub = Hub();
    SettingManager* settings = hub ? hub->settingManager() : nullptr;
    SettingsWindow* window = settings ? settings->settingsWindow.Get() : nullptr;
    return window ? window->debugWindow.Get() : nullptr;
}

engine::Button* SettingsDebugWindow::AddInputCustomDebug(const std::string& buttonTitle,
                                                         std::function<void(const std::string&)> onValidate,
                                                         CurrentValueSetter currentValue) {
    SettingsDebugWindow* window = HubWindow();
    if (!window) return nullptr;
    engine::Button* button = window->CreateButton(buttonTitle);
    if (button) window->SetupCustomWindow(*button, std::move(onValidate), std::move(currentValue));
    return button;
}

engine::Button* SettingsDebugWindow::AddDirectCustomDebug(const std::string& buttonTitle, std::function<void()> onClick) {
    SettingsDebugWindow* window = HubWindow();
    engine::Button* button = window ? window->CreateButton(buttonTitle) : nullptr;
    // An empty action still yields an entry; the caller can add listeners to the returned button.
    if (button && onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

std::string SettingsDebugWindow::FormatNumber(float value) {
    char text[32];
    // Without a precision, std::to_chars writes the shortest text that reads back as the same
    // float, with a point whatever the locale: 0.5 gives "0.5" and 30 gives "30". It adds no
    // terminating zero, so the string is cut at the returned pointer.
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

bool SettingsDebugWindow::ParseNumber(const std::string& text, float& value) {
    const size_t first = text.find_first_not_of(" \t");
    // Empty or blank text is refused here, before the positions are used as offsets.
    if (first == std::string::npos) return false;
    const size_t last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    float parsed = 0;
    const auto result = std::from_chars(begin, end, parsed);
    // The whole trimmed text must be one finite number. " 1.5 " is accepted, while "1.5x" stops
    // before the x, "1,5" stops at the comma and "1e99" is out of range for a float. "inf" and
    // "nan" do parse, so they need the finite check.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(parsed)) return false;
    // Written only on success, so callers keep their own value after a failure.
    value = parsed;
    return true;
}
