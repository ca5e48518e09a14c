#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/glm.hpp>

namespace engine {

// The engine's one shared, seedable generator (xoshiro256**); its own draws, so a seed gives the same
// sequence on every machine.
class Random {
public:
    static void InitState(uint64_t seed);
    // Integer in [min, max); equal bounds give that bound.
    static int Range(int min, int max);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1].
    static float value();
    static glm::vec3 insideUnitSphere();
    static glm::vec2 insideUnitCircle();
    static uint64_t NextU64();
    // Random version-4 UUID text, lower case with hyphens.
    static std::string UuidV4();

    // Back to the state a process starts with (the runtime's reset), so a fresh world draws the same sequence.
    static void Restart();

private:
    static uint64_t* State();
};

}  // namespace engine
