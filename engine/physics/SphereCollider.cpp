/*
 * Describes a sphere to the physics code as a ShapeDesc built afresh on each call. The setters
 * store their value before calling ShapeChanged(), so a Shape() call made from there sees the new
 * sphere.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/assets/FieldReader.h"

namespace engine {

ENGINE_COMPONENT(SphereCollider, 0);

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type) { DeclareFields(type, Field("isTrigger", &SphereCollider::isTrigger_), Field("center", &SphereCollider::center_), Field("radius", &SphereCollider::radius_)); }

void SphereCollider::SetCenter(glm::vec3 c) {
    center_ = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

ShapeDesc SphereCollider::Shape() const {
    ShapeDesc d;
    d.type = ShapeType::Sphere;
    d.center = center_;
    d.radius = radius_;
    return d;
}

}  // namespace engine
