/*
 * Turns physics contacts with karts into stuns. The collision and the trigger callback both look
 * for a Kart from the touching collider upwards and pass it to Impact, which plays the first
 * sound, calls the virtual StunKart and schedules the second sound. Subclasses extend StunKart and
 * so share the contact handling.
 */
#include "game/Obstacles/Obstacle.h"

#include <glm/geometric.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(Obstacle, 0);

namespace {

void PlaySound(const std::string& name) {
    // An obstacle without a name for one of its sounds stays silent there.
    if (name.empty()) return;
    ZDManager* hub = ZDManager::instance();
    if (SoundManager* sound = hub ? hub->soundManager() : nullptr) sound->PlayEffect(name, 1, "", 0.03f);
}

}  // namespace

void Obstacle::Reflect(engine::TypeBuilder<Obstacle>& type) {
    // Impact schedules this method by its name, so the string here and the one given to Invoke
    // must stay the same.
    type.Method("SoundObstacle", &Obstacle::SoundObstacle);
    engine::DeclareFields(type, engine::Field("stunDuration", &Obstacle::stunDuration),
                          engine::Field("appliedForce", &Obstacle::appliedForce),
                          engine::Field("onKartTriggered", &Obstacle::onKartTriggered),
                          engine::Field("soundImpact", &Obstacle::soundImpact),
                          engine::Field("soundObstacle", &Obstacle::soundObstacle));
}

void Obstacle::OnCollisionEnter(const engine::Collision& collision) {
    // A kart's colliders may sit below its root.
    if (!collision.collider) return;
    if (Kart* kart = collision.collider->gameObject().GetComponentInParent<Kart>()) Impact(*kart);
}

void Obstacle::OnTriggerEnter(engine::Collider& other) {
    if (Kart* kart = other.gameObject().GetComponentInParent<Kart>()) Impact(*kart);
}

void Obstacle::Impact(Kart& kart) {
    PlaySound(soundImpact);
    StunKart(kart);
    Invoke("SoundObstacle", SOUND_OBSTACLE_DELAY);
}

void Obstacle::SoundObstacle() { PlaySound(soundObstacle); }

void Obstacle::StunKart(Kart& kart) {
    kart.Stun(stunDuration);
    // Compares the squared length, which needs no square root: a push shorter than 0.00001 counts
    // as none, while (0, 0, 0.001) gives 0.000001 and is applied.
    if (glm::dot(appliedForce, appliedForce) >= 1e-10f) {
        CarControl* controller = kart.kartController.Get();
        if (engine::Rigidbody* body = controller ? controller->kartRigidbody : nullptr)
            body->AddForce(appliedForce, engine::ForceMode::VelocityChange);
    }
    // Comes last, so listeners run after the stun and the push have been given.
    onKartTriggered.Invoke();
}
