#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Maths.h"
#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

class Kart;

// A hazard on the track: every kart that touches it (solid contact or trigger entry) is stunned, optionally
// pushed, and hears the obstacle's two sounds; the scene may listen to each stun.
class Obstacle : public ZDBehaviour {
public:
    float stunDuration = 2;
    // A velocity change given to the kart's body at each stun, in world space; none when zero.
    engine::Vec3 appliedForce{0.0f};
    engine::Event<> onKartTriggered;
    std::string soundImpact;
    std::string soundObstacle;

    static constexpr float SOUND_OBSTACLE_DELAY = 0.15f;

    void Impact(Kart& kart);
    void SoundObstacle();

    static void Reflect(engine::TypeBuilder<Obstacle>& type);

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    virtual void StunKart(Kart& kart);
};
