/*
 * Runs the countdown as a routine that alternates between showing a number and waiting a second.
 * Each step restarts the label's pop through DisplayText, which first clears the previous one with
 * ResetText. After the last number the routine shows the closing text, runs the caller's action
 * and ends.
 */
#include "game/UI/UICountDown.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextGraphic.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/VibrationManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(UICountDown, 0);

namespace {
constexpr float kPopSeconds = 1.0f;
// The scale the label grows to, set as an absolute value and not as a multiple of its initial
// scale.
constexpr float kPopScale = 4.0f;
constexpr float kReplayInterval = 0.03f;
}  // namespace

void UICountDown::Reflect(engine::TypeBuilder<UICountDown>& t) {
    t.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(t, engine::Field("countdownDuration", &UICountDown::countdownDuration),
                          engine::Field("tCountdown", &UICountDown::tCountdown));
}

void UICountDown::Awake() {
    ZDBehaviour::Awake();
    _initialScale = transform().localScale();
}

void UICountDown::StartCountdown(engine::Action<> onCountdownEnd) {
    // The object is activated first, so that the routine starts on an active object.
    gameObject().SetActive(true);
    StartRoutine(CountDown(countdownDuration, std::move(onCountdownEnd)));
}

void UICountDown::ResetText() {
    engine::TextGraphic* label = tCountdown.Get();
    // The fade is registered on the label and the growth on its transform, so each target needs
    // its own kill.
    if (!label) return;
    // A pop still fading jumps to its end first, so the new one starts clean.
    engine::Tweens::Kill(*label, true);
    engine::Tweens::Kill(label->transform(), true);
    label->SetAlpha(1.0f);
    label->transform().SetLocalScale(_initialScale);
}

void UICountDown::DisplayText(const std::string& text) {
    ResetText();
    engine::TextGraphic* label = tCountdown.Get();
    if (!label) return;
    label->SetText(text);
    // The tween outlives this call, so its callbacks hold a reference they can test instead of the
    // raw pointer.
    const engine::Ref<engine::TextGraphic> ref(label);
    engine::Tweens::To(
        label, [ref] { return ref ? ref->alpha() : 0.0f; },
        [ref](float a) {
            if (ref) ref->SetAlpha(a);
        },
        0.0f, kPopSeconds);
    engine::Tweens::Scale(label->transform(), engine::Vec3(kPopScale), kPopSeconds);
}

void UICountDown::PlayEffect(const std::string& clipName) {
    ZDManager* hub = zdManager();
    if (SoundManager* sound = hub ? hub->soundManager() : nullptr) sound->PlayEffect(clipName, 1, "", kReplayInterval);
}

VibrationManager* UICountDown::Vibration() const {
    ZDManager* hub = zdManager();
    return hub ? hub->vibrationManager() : nullptr;
}

engine::Routine UICountDown::CountDown(int seconds, engine::Action<> onCountdownEnd) {
    _countdownActive = true;
    // A duration of 3 shows 3, 2 and 1 and reaches the closing text after three waits; zero or
    // less goes there at once. The clip name is built from the number, as in "Countdown3".
    while (seconds > 0) {
        DisplayText(std::to_string(seconds));
        PlayEffect("Countdown" + std::to_string(seconds));
        --seconds;
        if (VibrationManager* vibration = Vibration()) vibration->LightImpact(kReplayInterval, "");
        co_await engine::WaitForSeconds(1.0f);
    }
    if (VibrationManager* vibration = Vibration()) vibration->MediumImpact(kReplayInterval, "");
    PlayEffect("GO");
    DisplayText(Translate("GO!"));
    // The flag is cleared only after the action returns, so HasCountdownStarted() still answers
    // true while the action runs.
    onCountdownEnd();
    _countdownActive = false;
}
