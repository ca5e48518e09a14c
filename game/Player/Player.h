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
    void OnDestroy() override;

private:
    void OnJoystickMove(engine::Vec2 move, UiJoystick::e_Action state);

    engine::Ref<UiJoystick> _joystick;
    engine::ListenerId _joystickListener = 0;
};
