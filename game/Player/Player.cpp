/*
 * Creates the player's kart and steers it from the joystick. Start subscribes to the joystick's
 * moves and points the camera at the kart, which must have been spawned by then to be followed.
 * OnJoystickMove remembers the current push at all times but passes it on only while the track
 * runs; Update replays it at the moment the track starts.
 */
#include "game/Player/Player.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/Cam.h"
#include "game/Game.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/Map/Map.h"
#include "game/Utils/ResourcesManager.h"

ENGINE_COMPONENT(Player, 0);

void Player::Reflect(engine::TypeBuilder<Player>& type) {
    engine::DeclareFields(type, engine::Field("playerKart", &Player::playerKart));
}

void Player::Spawn(const std::string& kartName, engine::Transform& t) {
    if (Kart* old = playerKart.Get()) engine::Destroy(old->gameObject());
    // Cleared before the lookup, so that an unknown kart name leaves no kart rather than a
    // reference to the one being destroyed.
    playerKart = nullptr;
    ResourcesManager* resources = resourcesManager();
    const engine::ObjectTemplate* original = resources ? resources->GetKart(kartName) : nullptr;
    if (!original) return;
    engine::GameObject* instance = engine::Instantiate(*original, t.position(), t.rotation(), &transform());
    if (!instance) return;
    instance->SetName(kartName);
    playerKart = instance->GetComponent<Kart>();
}

void Player::Start() {
    if (UiJoystick* joystick = engine::FindObjectOfType<UiJoystick>()) {
        _joystick = joystick;
        // The listener holds a reference instead of a bare pointer, so a call that comes after the
        // player is gone does nothing.
        engine::Ref<Player> self(this);
        _joystickListener = joystick->onMove.AddListener([self](engine::Vec2 move, UiJoystick::e_Action state) {
            if (Player* p = self.Get()) p->OnJoystickMove(move, state);
        });
    }
    if (Cam* rig = cam())
        if (Kart* kart = playerKart.Get()) rig->FocusTransform(kart->transform());
}

void Player::OnDestroy() {
    // The joystick may have been destroyed first, in which case there is nothing to unsubscribe
    // from.
    if (UiJoystick* joystick = _joystick.Get()) joystick->onMove.RemoveListener(_joystickListener);
    ZDBehaviour::OnDestroy();
}

bool Player::TrackRunning() const {
    const Game* shared = game();
    const Map* map = shared ? shared->map() : nullptr;
    // Without a game or a map the track counts as not running.
    return map && map->trackState == Map::TrackState::Running;
}

void Player::Update() {
    // A joystick that stays still sends nothing: one pushed before the start is applied when it comes.
    const bool running = TrackRunning();
    // Fires only on the change from stopped to running, and only for a push still held; a joystick
    // let go during the countdown has cleared _held.
    if (running && !_wasRunning && _held) OnJoystickMove(_heldMove, UiJoystick::e_Action::EXECUTING);
    _wasRunning = running;
}

void Player::OnJoystickMove(engine::Vec2 move, UiJoystick::e_Action state) {
    // Recorded before the running check below, as pushes made during the countdown would otherwise
    // be lost.
    if (state == UiJoystick::e_Action::EXECUTING) {
        _held = true;
        _heldMove = move;
    } else if (state == UiJoystick::e_Action::ENDED) {
        _held = false;
    }
    if (!TrackRunning()) return;
    Kart* kart = playerKart.Get();
    CarControl* controller = kart ? kart->kartController.Get() : nullptr;
    if (!controller) return;
    switch (state) {
        case UiJoystick::e_Action::EXECUTING:
            // Throttle is all or nothing: any move gives full throttle, and only the sideways part
            // of the push is used, for steering.
            controller->Accelerate(1);
            // A static joystick keeps its origin, so a finger at 1.5 times the reach reports 1.5,
            // which is cut to 1 here.
            controller->Steer(engine::math::Clamp(move.x, -1, 1));
            break;
        case UiJoystick::e_Action::ENDED:
            controller->Accelerate(0);
            controller->Steer(0);
            break;
        // Touching down alone does not drive; the first move does.
        case UiJoystick::e_Action::BEGAN:
            break;
    }
}
