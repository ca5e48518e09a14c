/*
 * Keeps the pressed flag of a widget and derives its state colour from that flag, its own
 * interactable flag and the canvas groups above it. Pointer down sets the flag only while input is
 * allowed; pointer up and disabling clear it unconditionally, so a press cannot outlast either.
 */
#include "engine/ui/Selectable.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_COMPONENT(Selectable, 0);

void Selectable::Reflect(TypeBuilder<Selectable>& type) {
    DeclareFields(type,
                  Field("interactable", &Selectable::interactable),
                  Field("targetGraphic", &Selectable::targetGraphic),
                  Field("normalColor", &Selectable::normalColor),
                  Field("pressedColor", &Selectable::pressedColor),
                  Field("disabledColor", &Selectable::disabledColor));
}

bool Selectable::IsInteractable() const { return interactable && GroupsAllowInteraction(transform()); }

// The nearest group with a definite answer wins: an Allowed group beneath a Blocked one leaves its
// widgets interactable, while AsAbove passes the question to the next parent.
bool Selectable::GroupsAllowInteraction(const Transform& from) {
    for (const Transform* t = &from; t; t = t->parent())
        if (const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>())
            switch (group->InteractionBelow()) {
                case CanvasGroup::Interaction::Blocked: return false;
                case CanvasGroup::Interaction::Allowed: return true;
                case CanvasGroup::Interaction::AsAbove: break;
            }
    return true;
}

// Disabled outranks pressed, so a widget blocked during a press shows the disabled colour.
Vec4 Selectable::StateColor(bool groupsAllow) const {
    if (!interactable || !groupsAllow) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnDisable() { pressed_ = false; }

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

}  // namespace engine
