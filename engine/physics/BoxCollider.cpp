/*
 * Stores a box's centre and size, hands them out as a ShapeDesc, and notifies the collider base
 * when a setter changes either.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/assets/FieldReader.h"

namespace engine {

ENGINE_COMPONENT(BoxCollider, 0);

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) { DeclareFields(type, Field("isTrigger", &BoxCollider::isTrigger_), Field("center", &BoxCollider::center_), Field("size", &BoxCollider::size_)); }

void BoxCollider::SetCenter(glm::vec3 c) {
    center_ = c;
    // Comes after the store, so a Shape call made in response sees the new value.
    ShapeChanged();
}

void BoxCollider::SetSize(glm::vec3 s) {
    size_ = s;
    ShapeChanged();
}

ShapeDesc BoxCollider::Shape() const {
    ShapeDesc d;
    d.type = ShapeType::Box;
    d.center = center_;
    d.size = size_;
    return d;
}

}  // namespace engine
