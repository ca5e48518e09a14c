#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on/off switch. A click flips it; setting it from code fires `onValueChanged` only when the value
// changes, exactly as a click does. The graphic (a check mark) shows while it is on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    static void Reflect(TypeBuilder<Toggle>& type);

    bool isOn = true;
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnEnable() override;
    void OnPointerClick(const PointerEventData& event) override;

private:
    void UpdateGraphic();
};

}  // namespace engine
