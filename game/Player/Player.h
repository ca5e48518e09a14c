#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "game/Packages/UiJoystick/UiJoystick.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Transform;
}
class Kart;

// Holds the player's kart in a map scene and turns the on-screen joystick into its throttle and steering.
class Player : public ZDBehaviour {
public:
    engine::Ref<Kart> playerKart;

    // Replaces the player's kart by a new one of the template named `kartName`, placed at `t`.
    void Spawn(const std::string& kartName, engine::Transform& t);

    static void Reflect(engine::TypeBuilder<Player>& type);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnJoystickMove(engine::Vec2 move, UiJoystick::e_Action state);
    bool TrackRunning() const;

    engine::Ref<UiJoystick> _joystick;
    engine::ListenerId _joystickListener = 0;
    // The joystick as last moved, so a push held through the countdown drives from the start.
    bool _held = false;
    engine::Vec2 _heldMove{0.0f};
    bool _wasRunning = false;
};
