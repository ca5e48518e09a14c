#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ZDBehaviour.h"

namespace engine {
class TextGraphic;
template <class T>
class TypeBuilder;
}  // namespace engine

class VibrationManager;

// The race-start countdown label: 3, 2, 1 one second apart in game time, then "GO!", each number popping
// (shown opaque, then fading out while growing), each with its sound and a vibration; right after "GO!" it
// runs the end action it was given, the map's track start.
class UICountDown : public ZDBehaviour {
public:
    static void Reflect(engine::TypeBuilder<UICountDown>& t);

    // The first number shown.
    int countdownDuration = 3;
    engine::Ref<engine::TextGraphic> tCountdown;

    // Activates this object and runs the countdown on it.
    void StartCountdown(engine::Action<> onCountdownEnd);
    // From the countdown's first step until its end action has run.
    bool HasCountdownStarted() const { return _countdownActive; }
    // One pop of the label.
    void DisplayText(const std::string& text);

protected:
    void Awake() override;

private:
    void ResetText();
    engine::Routine CountDown(int seconds, engine::Action<> onCountdownEnd);
    void PlayEffect(const std::string& clipName);
    VibrationManager* Vibration() const;

    engine::Vec3 _initialScale{1.0f};
    bool _countdownActive = false;
};
