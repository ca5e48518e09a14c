/*
 * Holds a capsule's dimensions as reflected fields; each setter stores its value before calling
 * ShapeChanged(), since Shape() builds its description from those fields.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/assets/FieldReader.h"

namespace engine {

ENGINE_COMPONENT(CapsuleCollider, 0);

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type) { DeclareFields(type, Field("isTrigger", &CapsuleCollider::isTrigger_), Field("center", &CapsuleCollider::center_), Field("radius", &CapsuleCollider::radius_), Field("height", &CapsuleCollider::height_), Field("direction", &CapsuleCollider::direction_)); }

void CapsuleCollider::SetCenter(glm::vec3 c) {
    center_ = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Out-of-range axes go to the nearest valid one: -4 gives 0, 7 gives 2.
    direction_ = axis < 0 ? 0 : (axis > 2 ? 2 : axis);
    ShapeChanged();
}

ShapeDesc CapsuleCollider::Shape() const {
    ShapeDesc d;
    d.type = ShapeType::Capsule;
    d.center = center_;
    d.radius = radius_;
    // Still the full cap-to-cap height; the radius is not taken off here.
    d.height = height_;
    d.direction = direction_;
    return d;
}

}  // namespace engine
