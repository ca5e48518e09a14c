#pragma once

#include "engine/core/Component.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace engine {

class Graphic;

// A widget the player acts on. It takes input only while interactable (its own flag and every canvas
// group above it), and tints its target graphic by state: normal, pressed, disabled.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    static void Reflect(TypeBuilder<Selectable>& type);

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void SetInteractable(bool value) { interactable = value; }
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Vec4 StateColor() const { return StateColor(GroupsAllowInteraction(transform())); }
    // The state colour when the canvas groups above allow interaction or not (the layout pass knows).
    Vec4 StateColor(bool groupsAllow) const;
    // Whether the canvas groups on `from` and its parents leave widgets interactable.
    static bool GroupsAllowInteraction(const Transform& from);

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

private:
    bool pressed_ = false;
};

}  // namespace engine
