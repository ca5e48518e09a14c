/*
 * Fills in the looks of the ready-made effects. A preset starts from the struct's defaults and
 * overrides what differs, so a changed default in the header also reaches the presets that leave
 * it alone. ParticleSystem reads the result as a burst at the start of a cycle plus a rate over
 * its duration. It drops births past maxParticles, so that has to cover the particles alive
 * together.
 */
#include "engine/render/ParticleSettings.h"

namespace engine {

ParticleSettings ParticleSettings::Boost() {
    // A jet on the exhaust: it moves with the kart, so it reads as a flame at any speed.
    ParticleSettings s;
    // At 140 a second and at most 0.25 s of life about 35 are alive at once, well under 96. The
    // burst stays 0, so the flame builds up from the rate alone.
    s.maxParticles = 96;
    s.looping = true;
    s.rate = 140.0f;
    s.lifetimeMin = 0.12f;
    s.lifetimeMax = 0.25f;
    s.speedMin = 8.0f;
    s.speedMax = 14.0f;
    s.direction = {0.0f, 0.15f, -1.0f};
    s.spreadDegrees = 10.0f;
    s.startSize = 1.1f;
    s.endSize = 0.25f;
    s.startColor = {1.0f, 0.9f, 0.45f, 1.0f};
    s.endColor = {1.0f, 0.2f, 0.02f, 0.0f};
    s.additive = true;
    s.worldSpace = false;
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
    // The burst of 60 leaves 20 slots: a second Play while these still live adds 20 particles, not
    // 60, unless the first are cleared.
    s.maxParticles = 80;
    // Longer than the longest lifetime of 1.1 s, so isAlive turns false with the end of the cycle
    // rather than with the last particle.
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
    return s;
}

ParticleSettings ParticleSettings::Trail() {
    ParticleSettings s;
    s.maxParticles = 80;
    s.looping = true;
    s.rate = 45.0f;
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 0.9f;
    s.speedMin = 0.3f;
    s.speedMax = 1.0f;
    s.direction = {0.0f, -1.0f, 0.0f};
    s.spreadDegrees = 60.0f;
    s.startSize = 0.9f;
    s.endSize = 2.2f;
    s.startColor = {1.0f, 1.0f, 1.0f, 0.75f};
    s.endColor = {0.85f, 0.92f, 1.0f, 0.0f};
    s.drag = 1.0f;
    return s;
}

ParticleSettings ParticleSettings::Splash() {
    ParticleSettings s;
    s.maxParticles = 90;
    // Over half a second the rate adds 30 to the burst of 50: 80 births, within 90 even if none
    // has died.
    s.duration = 0.5f;
    s.burst = 50;
    s.rate = 60.0f;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 0.9f;
    s.speedMin = 4.0f;
    s.speedMax = 9.0f;
    s.direction = {0.0f, 1.0f, 0.0f};
    s.spreadDegrees = 45.0f;
    s.startSize = 0.6f;
    s.endSize = 1.0f;
    s.startColor = {0.35f, 0.65f, 1.0f, 0.95f};
    s.endColor = {0.85f, 0.95f, 1.0f, 0.0f};
    // At 9 units a second straight up, a particle peaks after 9 / 18 = 0.5 s, so the longer-lived
    // ones are seen falling.
    s.gravity = {0.0f, -18.0f, 0.0f};
    return s;
}

ParticleSettings ParticleSettings::Sparkle() {
    ParticleSettings s;
    s.maxParticles = 40;
    s.duration = 0.4f;
    s.burst = 36;
    s.lifetimeMin = 0.3f;
    s.lifetimeMax = 0.6f;
    s.speedMin = 3.0f;
    s.speedMax = 7.0f;
    s.spreadDegrees = 180.0f;
    s.startSize = 0.6f;
    s.endSize = 0.1f;
    s.startColor = {1.0f, 0.95f, 0.5f, 1.0f};
    s.endColor = {1.0f, 0.5f, 0.15f, 0.0f};
    s.additive = true;
    return s;
}

ParticleSettings ParticleSettings::Dust() {
    ParticleSettings s;
    s.maxParticles = 30;
    s.duration = 0.4f;
    s.burst = 24;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 0.8f;
    s.speedMin = 2.0f;
    s.speedMax = 5.0f;
    // Spawn normalises this, so 0.3 sets no speed; with a 90 degree spread the particles fill the
    // half sphere above.
    s.direction = {0.0f, 0.3f, 0.0f};
    s.spreadDegrees = 90.0f;
    s.startSize = 1.0f;
    s.endSize = 3.0f;
    s.startColor = {0.75f, 0.7f, 0.62f, 0.8f};
    s.endColor = {0.7f, 0.66f, 0.6f, 0.0f};
    s.drag = 2.5f;
    return s;
}

}  // namespace engine
