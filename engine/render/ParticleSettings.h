#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// What a particle emitter throws out. Directions are in the emitter's local space (its forward is +Z).
struct ParticleSettings {
    int maxParticles = 128;
    float duration = 1.0f;       // seconds of one emission cycle
    bool looping = false;        // emit again after each cycle until stopped
    float rate = 0.0f;           // particles per second while emitting
    int burst = 0;               // particles emitted at once when a cycle starts
    float lifetimeMin = 0.5f, lifetimeMax = 1.0f;
    float speedMin = 1.0f, speedMax = 2.0f;
    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    float spreadDegrees = 30.0f;  // half-angle of the cone around direction (180: every direction)
    float startSize = 0.3f, endSize = 0.6f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    glm::vec3 gravity{0.0f};     // world units per second squared
    float drag = 0.0f;           // fraction of speed lost per second
    bool additive = false;       // glowing (added) instead of blended by alpha
    bool worldSpace = true;      // particles stay where emitted when the emitter moves

    // Flame jet out of a kart's exhaust: continuous, short-lived, glowing, moving with the kart.
    static ParticleSettings Boost();
    // White wisps left in the air behind a flying or gliding kart.
    static ParticleSettings Trail();
    // Blue water thrown up and falling back.
    static ParticleSettings Splash();
    // A glowing burst in every direction (a throw).
    static ParticleSettings Sparkle();
    // A cloud of dust kicked up at a jump.
    static ParticleSettings Dust();
    // A small grey cloud: one burst that swells and fades.
    static ParticleSettings Puff();
    // A big orange burst in every direction, falling back.
    static ParticleSettings Explosion();
    // A star-bright burst where something is struck.
    static ParticleSettings Hit();
};

}  // namespace engine
