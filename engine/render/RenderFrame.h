#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Material;
class Mesh;
class ParticleSystem;

// Everything one frame draws: the view, the light, the fog and the list of meshes and particle systems.
// The render system fills it each frame (its lists keep their capacity, so refilling allocates nothing).
struct RenderFrame {
    struct View {
        glm::vec3 position{0.0f, 1.0f, -10.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // forward is rotation * +Z
        float fieldOfView = 60.0f;                   // vertical, degrees
        float nearClip = 0.3f;
        float farClip = 1000.0f;
        glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};

        glm::vec3 forward() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
        glm::vec3 up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }
        glm::vec3 right() const { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }
        // World to camera (Y up, +Z forward, +X right).
        glm::mat4 ViewMatrix() const;
        glm::mat4 ProjectionMatrix(float aspect) const;
        // World point to screen pixels (origin bottom-left); z is the distance along forward.
        glm::vec3 WorldToScreen(glm::vec3 world, glm::ivec2 screen) const;
    };

    struct Light {
        bool enabled = true;
        glm::vec3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels
        glm::vec3 color{1.0f, 0.96f, 0.9f};
        float intensity = 1.0f;
        glm::vec3 ambient{0.35f, 0.38f, 0.45f};
    };

    struct Fog {
        bool enabled = false;
        glm::vec3 color{0.7f, 0.78f, 0.85f};
        float start = 30.0f;  // linear fog, in world units from the camera
        float end = 150.0f;
    };

    struct Item {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        glm::mat4 model{1.0f};
    };

    View view;
    Light light;
    Fog fog;
    std::vector<Item> items;
    std::vector<const ParticleSystem*> particles;

    void Clear() {
        items.clear();
        particles.clear();
    }
};

}  // namespace engine
