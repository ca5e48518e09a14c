#include "engine/ui/Button.h"

namespace engine {

ENGINE_COMPONENT(Button, 0);

void Button::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine
