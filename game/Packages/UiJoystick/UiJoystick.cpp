#include "game/Packages/UiJoystick/UiJoystick.h"

#include <glm/geometric.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/GestureHost.h"
#include "engine/input/PanGesture.h"
#include "engine/ui/UiImage.h"

ENGINE_COMPONENT(UiJoystick, 0);

UiJoystick::UiJoystick() = default;
UiJoystick::~UiJoystick() = default;

void UiJoystick::Reflect(engine::TypeBuilder<UiJoystick>& t) {
    t.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(t, engine::Field("isStatic", &UiJoystick::isStatic), engine::Field("iBg", &UiJoystick::iBg),
                          engine::Field("iPoint", &UiJoystick::iPoint));
}

void UiJoystick::Awake() {
    ZDBehaviour::Awake();
    if (iBg) iBg->gameObject().SetActive(false);
    // Threshold 0: the gesture begins on touch-down, without minimum travel.
    _pan = std::make_unique<engine::PanGesture>(0.0f);
    _pan->AddStateChangedListener([this](engine::PanGesture& gesture) { OnPanStateChanged(gesture); });
    engine::GestureHost::Main().Add(*_pan);
    engine::GestureHost::Main().SetSceneUnloadAction(engine::GestureHost::SceneUnloadAction::ResetGestureState);
}

void UiJoystick::OnDestroy() {
    ZDBehaviour::OnDestroy();
    // The gesture leaves the host with its joystick, so no later touch reaches a destroyed joystick.
    _pan.reset();
}

float UiJoystick::GetMaxDistance() const { return MAX_DISTANCE * ScreenScaleH(); }

void UiJoystick::OnPanStateChanged(engine::PanGesture& gesture) {
    if (!gameObject().activeInHierarchy()) return;
    switch (gesture.state()) {
        case engine::GestureState::Began:
            _isPan = true;
            _startPos = _pos = gesture.focus();
            UpdateUI(e_Action::BEGAN);
            break;
        case engine::GestureState::Executing:
            _pos = gesture.focus();
            UpdateUI(e_Action::EXECUTING);
            break;
        case engine::GestureState::Ended:
        case engine::GestureState::Cancelled:
            // A touch cut off (the window losing focus mid-drag) ends like a lift, so the kart does not
            // keep the last steering. An end without a begin is ignored.
            if (!_isPan) break;
            _isPan = false;
            UpdateUI(e_Action::ENDED);
            break;
        default:
            break;
    }
}

void UiJoystick::UpdateUI(e_Action action) {
    const float reach = GetMaxDistance();
    if (iBg) iBg->gameObject().SetActive(false);
    if (!isStatic && glm::distance(_pos, _startPos) > reach)
        _startPos = _pos + glm::normalize(_startPos - _pos) * reach;
    if (iBg) iBg->transform().SetPosition(engine::Vec3(_startPos, 0.0f));
    engine::Vec2 knob = _pos - _startPos;
    const float length = glm::length(knob);
    if (length > reach) knob *= reach / length;
    if (iPoint) iPoint->transform().SetPosition(engine::Vec3(_startPos + knob, 0.0f));
    onMove.Invoke((_pos - _startPos) / ScreenScaleH() / MAX_DISTANCE, action);
}
