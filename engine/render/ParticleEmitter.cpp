#include "engine/render/ParticleEmitter.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_COMPONENT(ParticleEmitter, 0);

std::vector<ParticleEmitter*>& ParticleEmitter::ActiveList() {
    // Never destroyed: components may outlive other statics at exit.
    static auto* list = new std::vector<ParticleEmitter*>();
    return *list;
}

ParticleEmitter::~ParticleEmitter() { std::erase(ActiveList(), this); }

void ParticleEmitter::Awake() {
    if (playOnAwake) Play();
}

void ParticleEmitter::OnEnable() {
    if (std::find(ActiveList().begin(), ActiveList().end(), this) == ActiveList().end()) ActiveList().push_back(this);
}

void ParticleEmitter::OnDisable() { std::erase(ActiveList(), this); }

void ParticleEmitter::FollowObject() { system_.SetEmitter(transform().position(), transform().rotation()); }

void ParticleEmitter::Play() {
    FollowObject();
    system_.Play();
}

void ParticleEmitter::Emit(int count) {
    FollowObject();
    system_.Emit(count);
}

void ParticleEmitter::LateUpdate() {
    FollowObject();
    system_.Update(Time::deltaTime());
}

}  // namespace engine
