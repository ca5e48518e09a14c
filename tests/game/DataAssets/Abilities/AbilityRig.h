#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/Cam.h"
#include "game/Game.h"
#include "game/Kart/Character.h"
#include "game/Kart/KartRig.h"
#include "game/Map/Map.h"
#include "game/Player/Player.h"
#include "game/VCamShake.h"

namespace testsupport {

// A race in small for the abilities and the thrown items: the game holding a map, the camera rig with its
// shake, the player, and karts as KartRig makes them with a driver (its animator takes the power triggers)
// over a flat ground. Time runs in physics steps of one frame each.
class AbilityRig : public KartRig {
protected:
    void SetUp() override {
        KartRig::SetUp();
        runtime().BeginCreationBatch();
        game = &engine::GameObject::Create("Game").AddComponent<Game>();
        map = &engine::GameObject::Create("Map").AddComponent<Map>();
        game->SetMap(map);
        engine::GameObject& camObject = engine::GameObject::Create("Cam");
        cam = &camObject.AddComponent<Cam>();
        engine::GameObject& vcam = engine::GameObject::Create("PlayerVCam", &camObject.transform());
        cam->playerVCamera = &vcam.AddComponent<engine::VirtualCamera>();
        vcam.AddComponent<engine::CameraNoise>();
        shake = &vcam.AddComponent<VCamShake>();
        player = &engine::GameObject::Create("Player").AddComponent<Player>();
        runtime().EndCreationBatch();
        Ground();
    }

    // A kart with its driver; the first one made is the player's.
    Kart& MakeDriver(const std::string& name = "Blaze", engine::Vec3 at = {0, kRadius, 0}) {
        Kart& kart = MakeKart(name, at);
        engine::GameObject& driver = engine::GameObject::Create("Driver", &kart.transform());
        driverAnimator = &driver.AddComponent<engine::Animator>();
        driver.AddComponent<Character>();
        if (!player->playerKart) player->playerKart = kart;
        return kart;
    }

    static engine::Rigidbody& Body(Kart& kart) { return *kart.GetComponent<engine::Rigidbody>(); }
    static engine::Vec3 Gravity() { return engine::Physics::gravity(); }

    // Steps until `done` holds (for at most `limit` seconds); the game time that took. A delayed step runs on
    // the first frame at or past its due time, so with frames of one physics step it comes up to one step
    // late: the tests allow for that.
    template <class F>
    double StepsUntil(F done, double limit = 10) {
        const double t0 = engine::Time::timeAsDouble();
        while (!done() && engine::Time::timeAsDouble() < t0 + limit) Steps(1);
        return engine::Time::timeAsDouble() - t0;
    }
    static constexpr double kStep = 0.021;  // one physics step, and a hair

    static constexpr engine::Vec3 kNormal{0, -75, 0};

    Game* game = nullptr;
    Map* map = nullptr;
    Cam* cam = nullptr;
    VCamShake* shake = nullptr;
    Player* player = nullptr;
    engine::Animator* driverAnimator = nullptr;
};

}  // namespace testsupport
