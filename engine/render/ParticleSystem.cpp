/*
 * Steps a fixed pool of particles on the CPU. Play opens a cycle with the burst, Update turns
 * elapsed time into births through Spawn and then ages, moves and fades what lives, and the first
 * count_ entries of particles_ are the live ones. Random draws come from one generator in a fixed
 * order, so the same seed, settings and calls repeat the same particles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace engine {

ParticleSystem::ParticleSystem(const ParticleSettings& settings, uint32_t seed)
    : ParticleSystem(NoRoomYet{}, settings, seed) {
    Reserve();
}

ParticleSystem::ParticleSystem(NoRoomYet, const ParticleSettings& settings, uint32_t seed)
    : settings_(settings), rng_(seed * 0x9E3779B97F4A7C15ull + 1), firstRng_(rng_) {}

void ParticleSystem::MakeRoom() {
    if (particles_.capacity() < static_cast<size_t>(capacity())) Reserve();
}

void ParticleSystem::SetSettings(const ParticleSettings& settings) {
    const bool resized = settings.maxParticles != settings_.maxParticles;
    // The new settings have to be in place before Reserve, which takes the capacity from them.
    settings_ = settings;
    if (resized) Reserve();
}

void ParticleSystem::Reserve() {
    // Room only: a slot is written when a particle is born in it.
    std::vector<Particle>().swap(particles_);
    particles_.reserve(static_cast<size_t>(capacity()));
    count_ = 0;
}

void ParticleSystem::SetEmitter(glm::vec3 position, glm::quat rotation) {
    if (!settings_.worldSpace) {
        // Local particles ride along with the emitter.
        const glm::vec3 shift = position - emitterPosition_;
        // Position alone is carried over: turning the emitter affects new births, not particles in
        // flight.
        for (int i = 0; i < count_; ++i) particles_[i].position += shift;
    }
    emitterPosition_ = position;
    emitterRotation_ = rotation;
}

void ParticleSystem::Play() {
    emitting_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    Emit(settings_.burst);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) count_ = 0;
}

void ParticleSystem::Restart() {
    count_ = 0;
    emitting_ = false;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    rng_ = firstRng_;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

float ParticleSystem::Random01() {
    // splitmix64: small, fast and the same on every machine.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result stays below 1; more bits could round up
    // to it.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Spawn() {
    if (count_ >= capacity()) return;
    const ParticleSettings& s = settings_;
    // A direction within the cone: uniform over the cap's area.
    const float cosMax = std::cos(glm::radians(std::clamp(s.spreadDegrees, 0.0f, 180.0f)));
    // At 180 degrees cosMax is -1 and this spans 1 to -1, the whole sphere; at 0 it stays 1,
    // straight along the axis.
    const float cosTheta = 1.0f - Random01() * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = 2.0f * std::numbers::pi_v<float> * Random01();
    glm::vec3 axis = glm::dot(s.direction, s.direction) > 0.0f ? glm::normalize(s.direction) : glm::vec3(0, 1, 0);
    // The helper must not run parallel to the axis, or the cross product is zero and cannot be
    // normalised.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 v = glm::cross(axis, u);
    const glm::vec3 local = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;

    if (count_ == static_cast<int>(particles_.size())) particles_.emplace_back();
    Particle& p = particles_[count_++];
    p.position = emitterPosition_;
    p.velocity = (emitterRotation_ * local) * (s.speedMin + (s.speedMax - s.speedMin) * Random01());
    p.age = 0.0f;
    // The floor keeps Update from dividing age by a zero lifetime.
    p.lifetime = std::max(s.lifetimeMin + (s.lifetimeMax - s.lifetimeMin) * Random01(), 1e-3f);
    p.color = s.startColor;
    p.size = s.startSize;
}

void ParticleSystem::Update(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    const ParticleSettings& s = settings_;
    if (emitting_) {
        cycleTime_ += deltaTime;
        float emitTime = deltaTime;
        if (cycleTime_ >= s.duration) {
            if (s.looping) {
                cycleTime_ = std::fmod(cycleTime_, std::max(s.duration, 1e-3f));
                Emit(s.burst);
            } else {
                // The part of the step past the end emits nothing: at 0.65 s of a 0.6 s cycle, a
                // 0.1 s step counts for 0.05 s.
                emitTime -= cycleTime_ - s.duration;
                emitting_ = false;
            }
        }
        // The fraction is carried over: 140 a second at 1/60 s is 2.33, so two are born and 0.33
        // waits for the next step.
        emitDebt_ += s.rate * std::max(emitTime, 0.0f);
        const int whole = static_cast<int>(emitDebt_);
        emitDebt_ -= whole;
        Emit(whole);
    }
    // Without the floor a long step would reverse the motion: drag 3 over 0.5 s gives -0.5.
    const float keep = std::max(0.0f, 1.0f - s.drag * deltaTime);
    for (int i = 0; i < count_;) {
        Particle& p = particles_[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            p = particles_[--count_];  // swap-remove keeps the live ones packed
            // The particle moved into this slot still needs its own step, so i stays.
            continue;
        }
        p.velocity = (p.velocity + s.gravity * deltaTime) * keep;
        p.position += p.velocity * deltaTime;
        const float t = p.age / p.lifetime;
        p.color = s.startColor + (s.endColor - s.startColor) * t;
        p.size = s.startSize + (s.endSize - s.startSize) * t;
        ++i;
    }
}

}  // namespace engine
