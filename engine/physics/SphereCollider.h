/*
 * Declares a collider shaped as a sphere, with private centre and radius so that code changing
 * them goes through the notifying setters.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    ShapeDesc Shape() const override;

    static void Reflect(TypeBuilder<SphereCollider>& type);

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine
