/*
 * Keeps the list of enabled lights, whose front entry is the main one, and copies a light's
 * direction and colour into a frame. Enabling appends, so a light switched off and on again goes
 * behind the others.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_COMPONENT(Light, 0);

void Light::Reflect(TypeBuilder<Light>& type) {
    DeclareFields(type, Field("color", &Light::color), Field("intensity", &Light::intensity));
}

std::vector<Light*>& Light::ActiveList() {
    // Never destroyed: components may outlive other statics at exit.
    static auto* list = new std::vector<Light*>();
    return *list;
}

Light::~Light() { std::erase(ActiveList(), this); }

void Light::OnEnable() {
    // A second enable must not add a duplicate or move the light back.
    if (std::find(ActiveList().begin(), ActiveList().end(), this) == ActiveList().end()) ActiveList().push_back(this);
}

void Light::OnDisable() { std::erase(ActiveList(), this); }

void Light::FillLight(RenderFrame::Light& light) const {
    light.enabled = true;
    light.direction = transform().forward();
    light.color = color;
    light.intensity = intensity;
}

}  // namespace engine
