/*
 * Passes a pointer click on to `onClick`, provided the button is active, enabled and interactable
 * when the click arrives.
 */
#include "engine/ui/Button.h"

#include "engine/assets/FieldReader.h"

namespace engine {

ENGINE_COMPONENT(Button, 0);

void Button::Reflect(TypeBuilder<Button>& type) {
    type.DerivesFrom<Selectable>();
    DeclareFields(type, Field("onClick", &Button::onClick));
}

void Button::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine
