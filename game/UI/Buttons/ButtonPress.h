#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// A press-and-hold button: reports a press on every frame while a finger holds it, and the release. A tap
// (down and up before the next frame step) counts as one frame of holding.
class ButtonPress : public engine::Button {
public:
    static void Reflect(engine::TypeBuilder<ButtonPress>& t);

    // Every frame while held.
    engine::Event<> onPress;
    // When the finger lifts.
    engine::Event<> onRelease;
    bool isPressed = false;

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

protected:
    void Update() override;
    // A hidden button misses the lift, so it lets go; shown again it is not held.
    void OnDisable() override;

private:
    bool _tapped = false;
};
