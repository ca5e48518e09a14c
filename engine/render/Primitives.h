#pragma once

#include <span>

#include <glm/vec3.hpp>

#include "engine/graphics/Mesh.h"

namespace engine {

// Builders of the low-poly meshes the game draws. Sizes are in world units, centred on the origin, Y up.
class Primitives {
public:
    static Mesh Box(glm::vec3 size = glm::vec3(1.0f));
    static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Upright along Y; caps included.
    static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // Upright along Y; height is the total height including the two half spheres.
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 16);
    // Flat in X-Z, facing up, divided into cells.
    static Mesh Plane(float sizeX = 10.0f, float sizeZ = 10.0f, int cellsX = 1, int cellsZ = 1);
    // A flat strip along a line of points (a road along a spline): widths per point (a single width applies to
    // all), facing `up`. Closed strips join the last point back to the first. The uv's v runs along the
    // length in world units times vScale.
    static Mesh Ribbon(std::span<const glm::vec3> points, std::span<const float> widths,
                       glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f), bool closed = false, float vScale = 1.0f);

    // Turns every triangle so its front faces the side its vertex normals point to; drops degenerate ones.
    static void OrientToNormals(Mesh& mesh);
};

}  // namespace engine
