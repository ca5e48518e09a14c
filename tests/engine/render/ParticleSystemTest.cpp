/*
 * Steps particle systems by hand with fixed time steps and checks emission, ageing and motion.
 * Play emits the burst at once, and Update then moves time on, so every expected count follows
 * from the settings and the steps.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

// One fixed lifetime makes the whole burst die together, and the limit of 16 is what larger counts
// run into.
ParticleSettings Burst(int count) {
    ParticleSettings s;
    s.maxParticles = 16;
    s.burst = count;
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    s.duration = 0.1f;
    return s;
}

TEST(ParticleSystem, BurstLivesItsLifetimeThenIsGone) {
    ParticleSystem system(Burst(10));
    system.Play();
    EXPECT_EQ(system.particleCount(), 10);
    system.Update(0.2f);
    EXPECT_FALSE(system.isEmitting());  // a non-looping cycle ends after its duration
    EXPECT_EQ(system.particleCount(), 10);
    // 0.2 + 0.31 = 0.51 seconds, just past the lifetime of 0.5.
    system.Update(0.31f);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isAlive());
}

TEST(ParticleSystem, CapacityCapsTheCount) {
    ParticleSystem system(Burst(40));
    system.Play();
    EXPECT_EQ(system.particleCount(), 16);
}

TEST(ParticleSystem, RateEmitsOverTimeAndLoopsUntilStopped) {
    ParticleSettings s;
    s.maxParticles = 200;
    s.rate = 50.0f;
    s.looping = true;
    s.lifetimeMin = s.lifetimeMax = 10.0f;
    ParticleSystem system(s);
    system.Play();
    for (int i = 0; i < 100; ++i) system.Update(0.02f);  // two seconds, across two cycles
    // 2 seconds at 50 a second give 100; the tolerance of 1 covers rounding in the summed steps.
    // With a lifetime of 10 seconds none has died yet.
    EXPECT_NEAR(system.particleCount(), 100, 1);
    system.Stop();
    system.Update(0.5f);
    EXPECT_NEAR(system.particleCount(), 100, 1);
    // A plain Stop only ends emission; passing true also removes the living particles.
    system.Stop(true);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST(ParticleSystem, SameSeedSameParticlesAndGravityPullsDown) {
    ParticleSettings s = ParticleSettings::Explosion();
    // Without drag, gravity alone changes the velocity, so taking away g * 0.2 (10 steps of 0.02)
    // gives back the starting speed.
    s.drag = 0.0f;
    ParticleSystem a(s, 7), b(s, 7);
    a.Play();
    b.Play();
    for (int i = 0; i < 10; ++i) {
        a.Update(0.02f);
        b.Update(0.02f);
    }
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (int i = 0; i < a.particleCount(); ++i) EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    // Every particle's speed stays within the settings; gravity has bent them down by g*t.
    for (int i = 0; i < a.particleCount(); ++i) {
        const auto& p = a.particles()[i];
        EXPECT_LE(glm::length(p.velocity - s.gravity * 0.2f), s.speedMax + 1e-3f);
    }
}

TEST(ParticleSystem, SpreadKeepsDirectionsInTheCone) {
    ParticleSettings s = Burst(16);
    s.direction = {0, 0, 1};
    s.spreadDegrees = 10.0f;
    ParticleSystem system(s, 3);
    // Turned to face +X, the emitter throws along +X.
    system.SetEmitter({0, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    system.Play();
    for (int i = 0; i < system.particleCount(); ++i) {
        const glm::vec3 dir = glm::normalize(system.particles()[i].velocity);
        // The spread is the largest angle from the axis, so the x part of a unit direction stays
        // above cos 10 = 0.985.
        EXPECT_GT(dir.x, std::cos(glm::radians(10.0f)) - 1e-4f);
    }
}

TEST(ParticleSystem, ColourAndSizeMoveFromStartToEnd) {
    ParticleSettings s = Burst(1);
    s.startSize = 1.0f;
    s.endSize = 3.0f;
    s.startColor = {1, 1, 1, 1};
    s.endColor = {1, 1, 1, 0};
    ParticleSystem system(s);
    system.Play();
    // Half of the 0.5 second lifetime, so size is halfway from 1 to 3 and alpha halfway from 1 to
    // 0.
    system.Update(0.25f);
    EXPECT_FLOAT_EQ(system.particles()[0].size, 2.0f);
    EXPECT_FLOAT_EQ(system.particles()[0].color.w, 0.5f);
}

}  // namespace
}  // namespace engine
