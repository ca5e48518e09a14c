/*
 * Ties a particle system to a scene object: Awake picks the settings by preset name, and
 * LateUpdate moves the system to the object's pose and ages it. Enabled emitters stand in a shared
 * list whose order is their draw order, with listed_ mirroring membership so that enabling twice
 * adds no duplicate. With destroyWhenDone, the whole object goes once the system is no longer
 * alive.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_COMPONENT(ParticleEmitter, 0);

std::vector<ParticleEmitter*>& ParticleEmitter::ActiveList() {
    // Never destroyed: components may outlive other statics at exit.
    static auto* list = new std::vector<ParticleEmitter*>();
    return *list;
}

ParticleEmitter::~ParticleEmitter() {
    if (listed_) std::erase(ActiveList(), this);
}

void ParticleEmitter::Reflect(TypeBuilder<ParticleEmitter>& type) {
    DeclareFields(type, Field("preset", &ParticleEmitter::preset_), Field("playOnAwake", &ParticleEmitter::playOnAwake),
                  Field("destroyWhenDone", &ParticleEmitter::destroyWhenDone));
}

void ParticleEmitter::Awake() {
    // An unknown name is logged and the system keeps the settings it had; playOnAwake still
    // applies.
    if (preset_ == "Boost") SetSettings(ParticleSettings::Boost());
    else if (preset_ == "Puff") SetSettings(ParticleSettings::Puff());
    else if (preset_ == "Explosion") SetSettings(ParticleSettings::Explosion());
    else if (preset_ == "Hit") SetSettings(ParticleSettings::Hit());
    else if (preset_ == "Trail") SetSettings(ParticleSettings::Trail());
    else if (preset_ == "Splash") SetSettings(ParticleSettings::Splash());
    else if (preset_ == "Sparkle") SetSettings(ParticleSettings::Sparkle());
    else if (preset_ == "Dust") SetSettings(ParticleSettings::Dust());
    else if (!preset_.empty()) Log::Error("ParticleEmitter: no preset \"" + preset_ + "\" on " + gameObject().name());
    system_.MakeRoom();
    if (playOnAwake) Play();
}

void ParticleEmitter::OnEnable() {
    if (listed_) return;
    ActiveList().push_back(this);
    listed_ = true;
}

void ParticleEmitter::OnDisable() {
    if (!listed_) return;
    std::erase(ActiveList(), this);
    listed_ = false;
}

void ParticleEmitter::FollowObject() { system_.SetEmitter(transform().position(), transform().rotation()); }

void ParticleEmitter::Play() {
    // The pose is taken first, so emission starts where the object is now and not where the last
    // LateUpdate left it.
    FollowObject();
    system_.Play();
}

void ParticleEmitter::Replay() {
    // Drawn after the emitters already showing, as a new one would be.
    auto& active = ActiveList();
    // Rotating by one moves this emitter to the end and keeps the others in order: a, this, b, c
    // becomes a, b, c, this. An unlisted emitter stays unlisted.
    if (const auto it = std::find(active.begin(), active.end(), this); it != active.end()) std::rotate(it, it + 1, active.end());
    system_.Restart();
    Play();
}

void ParticleEmitter::Emit(int count) {
    FollowObject();
    system_.Emit(count);
}

void ParticleEmitter::LateUpdate() {
    // A stopped emitter with nothing alive has nothing to move or age; Play and Emit take the object's pose
    // themselves when it starts again.
    if (!system_.isAlive()) {
        if (destroyWhenDone) Destroy(gameObject());
        return;
    }
    FollowObject();
    system_.Update(Time::deltaTime());
    // Checked again after the update, so the object goes in the same frame as its last particle.
    if (destroyWhenDone && !system_.isAlive()) Destroy(gameObject());
}

}  // namespace engine
