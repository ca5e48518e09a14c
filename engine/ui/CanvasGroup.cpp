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

}  // namespace engine
