/*
 * Bakes the sky into vertex colours on a unit sphere, which Collect scales and moves to the camera
 * through the model matrix. Awake makes the material, without which Collect adds nothing. Collect
 * calls Build for the first frame and again when the main light has turned; a colour or sun size
 * changed in between shows at the next Build.
 */
#include "engine/render/SkyDome.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace engine {

ENGINE_COMPONENT(SkyDome, 0);

void SkyDome::Reflect(TypeBuilder<SkyDome>& type) {
    DeclareFields(type, Field("zenithColor", &SkyDome::zenithColor), Field("horizonColor", &SkyDome::horizonColor),
                  Field("groundColor", &SkyDome::groundColor), Field("sunColor", &SkyDome::sunColor),
                  Field("sunSize", &SkyDome::sunSize));
}

void SkyDome::Awake() {
    auto material = Material::Create(glm::vec4(1.0f), "Sky");
    material->SetShading(Material::Shading::Unlit);
    material->SetFogged(false);
    // The dome stands nearer than the far plane, so its depth would hide surfaces beyond it.
    material->SetInt("_ZWrite", 0);
    material->SetRenderQueue(1000);  // before every opaque surface, which then draws over it
    SetSharedMaterial(std::move(material));
}

glm::vec3 SkyDome::ColorTowards(glm::vec3 d) const {
    // The power below 1 makes the horizon colour give way quickly: at d.y = 0.1 the mix is already
    // about 0.25.
    if (d.y >= 0) return glm::mix(horizonColor, zenithColor, std::pow(glm::clamp(d.y, 0.0f, 1.0f), 0.6f));
    // Fully ground-coloured from d.y = -0.25 down, about 14.5 degrees below the horizon.
    return glm::mix(horizonColor, groundColor, glm::clamp(-d.y * 4.0f, 0.0f, 1.0f));
}

void SkyDome::Build(glm::vec3 sun) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    auto add = [&](glm::vec3 p, glm::vec3 color) {
        Vertex v;
        v.position = p;
        v.normal = -p;
        v.color = glm::vec4(color, 1.0f);
        vertices.push_back(v);
        return static_cast<uint32_t>(vertices.size() - 1);
    };
    // A unit sphere seen from inside: clockwise on screen from the centre.
    for (int r = 0; r <= kRings; ++r) {
        const float pitch = glm::pi<float>() * (0.5f - static_cast<float>(r) / kRings);
        // The first column is repeated at the end, giving 49 vertices a ring, so the last quad
        // needs no wrap-around.
        for (int s = 0; s <= kSegments; ++s) {
            const float yaw = glm::two_pi<float>() * s / kSegments;
            const glm::vec3 d(std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw));
            add(d, ColorTowards(d));
        }
    }
    const uint32_t row = kSegments + 1;
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            // Ring r and the one below it: r = 1, s = 2 gives a = 51, b = 52, c = 100, d = 101.
            const uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            indices.insert(indices.end(), {a, b, c, b, d, c});
        }
    // The sun: a disc and a wider glow that fades into the sky, a little inside the dome, drawn after it.
    if (glm::length(sun) > 0.5f) {
        const glm::vec3 n = glm::normalize(sun);
        // Within about 8 degrees of vertical the Y axis is nearly parallel to n and the cross
        // product nearly vanishes, so X is used instead.
        const glm::vec3 side = glm::normalize(glm::cross(std::abs(n.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0), n));
        const glm::vec3 up = glm::cross(n, side);
        // At 3 degrees the disc is about 0.052 and the glow 0.262, which reaches some 14.7 degrees
        // from the sun's centre.
        const float disc = std::tan(glm::radians(sunSize)), glow = disc * 5.0f;
        const uint32_t centre = add(n * 0.98f, sunColor);
        constexpr int kSides = 24;
        for (int i = 0; i <= kSides; ++i) {
            const float a = glm::two_pi<float>() * i / kSides;
            const glm::vec3 offset = side * std::cos(a) + up * std::sin(a);
            add(glm::normalize(n + offset * disc) * 0.98f, sunColor);
            const glm::vec3 outer = glm::normalize(n + offset * glow);
            // The outer edge has the sky's own colour there, so the glow fades out by
            // interpolation, without blending.
            add(outer * 0.98f, ColorTowards(outer));
        }
        for (int i = 0; i < kSides; ++i) {
            // Vertices follow the centre in inner and outer pairs, so the next side's pair is two
            // further on.
            const uint32_t in0 = centre + 1 + 2 * i, out0 = in0 + 1, in1 = in0 + 2, out1 = in0 + 3;
            indices.insert(indices.end(), {in0, out1, out0, in0, in1, out1});  // the glow first
        }
        for (int i = 0; i < kSides; ++i) {
            const uint32_t in0 = centre + 1 + 2 * i, in1 = in0 + 2;
            indices.insert(indices.end(), {centre, in1, in0});
        }
    }
    mesh_.SetData(std::move(vertices), std::move(indices));
    builtSun_ = sun;
    built_ = true;
}

void SkyDome::Collect(RenderFrame& frame) {
    const Camera* camera = Camera::main();
    if (!camera || !sharedMaterial()) return;
    // The sun stands opposite the way the main light travels.
    const Light* light = Light::main();
    // A zero vector stands for no light, and Build then leaves the sun out.
    const glm::vec3 sun = light ? -light->transform().forward() : glm::vec3(0.0f);
    // built_ forces the first build even without a light, when sun equals the initial builtSun_.
    if (!built_ || glm::length(sun - builtSun_) > 1e-3f) Build(sun);
    // Keeps the dome from being clipped: with a far plane of 1000 it stands at 900 and the sun at
    // 882.
    const float radius = camera->farClipPlane * 0.9f;
    glm::mat4 model(1.0f);
    model[0][0] = model[1][1] = model[2][2] = radius;
    model[3] = glm::vec4(camera->transform().position(), 1.0f);
    frame.items.push_back({&mesh_, sharedMaterial().get(), model});
}

}  // namespace engine
