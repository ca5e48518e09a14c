/*
 * Declares a box-shaped collider, by default one unit along each side with no offset, whose
 * setters announce every change of shape.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 c);
    glm::vec3 size() const { return size_; }
    void SetSize(glm::vec3 s);
    ShapeDesc Shape() const override;

    static void Reflect(TypeBuilder<BoxCollider>& type);

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace engine
