/*
 * Declares the group's fields and tells a walk up the parents whether to stop at this group or go
 * on.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/FieldReader.h"

namespace engine {

ENGINE_COMPONENT(CanvasGroup, 0);

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& type) {
    DeclareFields(type,
                  Field("alpha", &CanvasGroup::alpha),
                  Field("interactable", &CanvasGroup::interactable),
                  Field("blocksRaycasts", &CanvasGroup::blocksRaycasts),
                  Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups));
}

CanvasGroup::Interaction CanvasGroup::InteractionBelow() const {
    if (!enabled()) return Interaction::AsAbove;
    // Tested before ignoreParentGroups: a group that is not interactable and also ignores its
    // parents gives Blocked, not Allowed.
    if (!interactable) return Interaction::Blocked;
    return ignoreParentGroups ? Interaction::Allowed : Interaction::AsAbove;
}

}  // namespace engine
