/*
 * Holds an on/off state that clicks and code change through the same setter, and enables the
 * linked graphic to match it, also when the component is enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/FieldReader.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_COMPONENT(Toggle, 0);

void Toggle::Reflect(TypeBuilder<Toggle>& type) {
    type.DerivesFrom<Selectable>();
    DeclareFields(type,
                  Field("isOn", &Toggle::isOn),
                  Field("graphic", &Toggle::graphic),
                  Field("onValueChanged", &Toggle::onValueChanged));
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    isOn = value;
    // State and graphic are updated before the event, so listeners already see the new value.
    UpdateGraphic();
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    UpdateGraphic();
}

void Toggle::OnEnable() { UpdateGraphic(); }

void Toggle::OnPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

}  // namespace engine
