#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ParticleSettings.h"

namespace engine {

// A CPU particle emitter: fixed capacity (no allocation once its room is made), deterministic from its seed.
// The owner moves the emitter and steps it; the renderer draws the live particles as camera-facing quads.
class ParticleSystem {
public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        glm::vec4 color{1.0f};
        float size = 0.0f;
    };

    explicit ParticleSystem(const ParticleSettings& settings = {}, uint32_t seed = 1);
    // Made without room for its particles (for an owner that picks its settings later): the room comes with
    // MakeRoom, a change of capacity, or else the first particle born.
    struct NoRoomYet {};
    explicit ParticleSystem(NoRoomYet, const ParticleSettings& settings = {}, uint32_t seed = 1);
    // Makes room for the capacity, unless it is there.
    void MakeRoom();

    const ParticleSettings& settings() const { return settings_; }
    // Changing the capacity clears the particles.
    void SetSettings(const ParticleSettings& settings);
    void SetEmitter(glm::vec3 position, glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    glm::vec3 emitterPosition() const { return emitterPosition_; }

    // Starts an emission cycle (the burst, then the rate over the duration).
    void Play();
    // Stops emitting; live particles finish their lives. With clear, they vanish at once.
    void Stop(bool clear = false);
    void Emit(int count);
    void Update(float deltaTime);
    // Back to how it was made: no particles, not emitting, its random draws from the first again.
    void Restart();

    bool isEmitting() const { return emitting_; }
    // Emitting or still showing particles.
    bool isAlive() const { return emitting_ || count_ > 0; }
    int particleCount() const { return count_; }
    const Particle* particles() const { return particles_.data(); }

private:
    float Random01();
    void Spawn();
    int capacity() const { return std::max(settings_.maxParticles, 0); }
    // Makes room for the capacity, without particles.
    void Reserve();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    int count_ = 0;
    glm::vec3 emitterPosition_{0.0f};
    glm::quat emitterRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    uint64_t rng_;
    uint64_t firstRng_;
};

}  // namespace engine
