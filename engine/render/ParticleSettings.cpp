#include "engine/render/ParticleSettings.h"

namespace engine {

ParticleSettings ParticleSettings::Boost() {
    ParticleSettings s;
    s.maxParticles = 96;
    s.looping = true;
    s.rate = 60.0f;
    s.lifetimeMin = 0.2f;
    s.lifetimeMax = 0.4f;
    s.speedMin = 2.0f;
    s.speedMax = 4.0f;
    s.direction = {0.0f, 0.2f, -1.0f};
    s.spreadDegrees = 12.0f;
    s.startSize = 0.35f;
    s.endSize = 0.1f;
    s.startColor = {1.0f, 0.85f, 0.3f, 1.0f};
    s.endColor = {1.0f, 0.25f, 0.05f, 0.0f};
    s.additive = true;
    return s;
}

ParticleSettings ParticleSettings::Puff() {
    ParticleSettings s;
    s.maxParticles = 24;
    s.duration = 0.6f;
    s.burst = 12;
    s.lifetimeMin = 0.4f;
    s.lifetimeMax = 0.6f;
    s.speedMin = 0.5f;
    s.speedMax = 1.5f;
    s.spreadDegrees = 80.0f;
    s.startSize = 0.3f;
    s.endSize = 0.9f;
    s.startColor = {0.85f, 0.85f, 0.85f, 0.8f};
    s.endColor = {0.7f, 0.7f, 0.7f, 0.0f};
    s.drag = 2.0f;
    return s;
}

ParticleSettings ParticleSettings::Explosion() {
    ParticleSettings s;
    s.maxParticles = 80;
    s.duration = 1.2f;
    s.burst = 60;
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 1.1f;
    s.speedMin = 3.0f;
    s.speedMax = 8.0f;
    s.spreadDegrees = 180.0f;
    s.startSize = 0.6f;
    s.endSize = 1.4f;
    s.startColor = {1.0f, 0.7f, 0.2f, 1.0f};
    s.endColor = {0.3f, 0.1f, 0.05f, 0.0f};
    s.gravity = {0.0f, -6.0f, 0.0f};
    s.drag = 1.5f;
    return s;
}

ParticleSettings ParticleSettings::Hit() {
    ParticleSettings s;
    s.maxParticles = 30;
    s.duration = 0.5f;
    s.burst = 24;
    s.lifetimeMin = 0.3f;
    s.lifetimeMax = 0.6f;
    s.speedMin = 6.0f;
    s.speedMax = 11.0f;
    s.spreadDegrees = 180.0f;
    s.startSize = 0.5f;
    s.endSize = 0.15f;
    s.startColor = {1.0f, 0.95f, 0.4f, 1.0f};
    s.endColor = {1.0f, 0.5f, 0.1f, 0.0f};
    s.drag = 3.0f;
    s.additive = true;
    return s;
}

}  // namespace engine
