#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one local axis (0 x, 1 y, 2 z); its height runs from cap to cap.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);
    ShapeDesc Shape() const override;

    static void Reflect(TypeBuilder<CapsuleCollider>& type);

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
