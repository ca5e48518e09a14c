/*
 * Puts the canvas on the UI system's list while it is enabled, and tells from the transforms above
 * whether it heads its tree.
 */
#include "engine/ui/Canvas.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_COMPONENT(Canvas, 0);

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    DeclareFields(type, Field("sortingOrder", &Canvas::sortingOrder));
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas never finds itself.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() { UiSystem::Get().AddCanvas(*this); }
void Canvas::OnDisable() { UiSystem::Get().RemoveCanvas(*this); }

}  // namespace engine
