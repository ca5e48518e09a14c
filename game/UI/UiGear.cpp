/*
 * Finds its widgets by object name in Awake and gives every button below it the same click
 * handler. A real press and SetLeverPosition both end in OnClick, which queues the knob's legs and
 * raises the change event. Reset places the knob directly and bypasses that path.
 */
#include "game/UI/UiGear.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UiImage.h"
#include "game/Extensions/ZdObjectExtensions.h"

ENGINE_COMPONENT(UiGear, 0);

namespace {

// Accepts null so that a failed name lookup can be passed straight in and simply leaves the widget
// unset.
template <class T>
T* ComponentOf(engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

void UiGear::Reflect(engine::TypeBuilder<UiGear>& type) {
    type.DerivesFrom<ZDBehaviour>();
    type.Method("Reset", &UiGear::Reset);
}

void UiGear::Awake() {
    ZDBehaviour::Awake();
    engine::GameObject& self = gameObject();
    _gPositions = ZdObjectExtensions::GetChildObjectByName(self, "GPositions");
    _iLever = ComponentOf<engine::UiImage>(ZdObjectExtensions::GetChildObjectByName(self, "ILever"));
    engine::GameObject* kmh = ZdObjectExtensions::GetChildObjectByName(self, "IKmh");
    _iKms = ComponentOf<engine::UiImage>(kmh);
    if (kmh) {
        kmh->SetActive(false);
        _tKms = ComponentOf<engine::TextGraphic>(ZdObjectExtensions::GetChildObjectByName(*kmh, "TKmh"));
    }
    _b0 = ComponentOf<engine::Button>(ZdObjectExtensions::GetChildObjectByNameRec(self, "0"));

    std::vector<engine::Button*> buttons;
    self.GetComponentsInChildren(buttons);
    for (engine::Button* button : buttons) {
        // The listener stays on the button, so it holds references to both objects and does
        // nothing once either is gone.
        engine::Ref<engine::Button> ref(button);
        engine::Ref<UiGear> gear(this);
        button->onClick.AddListener([gear, ref] {
            if (gear && ref) gear->OnClick(*ref);
        });
    }
}

void UiGear::OnClick(engine::Button& b) {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    engine::UiImage* lever = _iLever.Get();
    if (lever && _b0) {
        engine::Transform& knob = lever->transform();
        const engine::Vec3 target = b.transform().position();
        // In another column the knob takes three legs, 0.3 seconds in all; in the same column it
        // moves straight up or down in a single leg of 0.1.
        if (knob.position().x != target.x) {
            sequence.Append(engine::Tweens::MoveY(knob, _b0->transform().position().y, SPEED));
            sequence.Append(engine::Tweens::MoveX(knob, target.x, SPEED));
        }
        sequence.Append(engine::Tweens::MoveY(knob, target.y, SPEED));
    }
    sequence.Play();
    // A button not named by its gear number throws here: every gear button must be.
    onChange_.Invoke(std::stoi(b.gameObject().name()));
}

void UiGear::SetLeverPosition(int i) {
    if (i < 1 || i > 6 || !_gPositions) return;
    std::vector<engine::Button*> buttons;
    _gPositions->GetComponentsInChildren(buttons);
    // The neutral button holds index 0, so gear i sits at index i. If fewer buttons are found, the
    // request is ignored.
    if (static_cast<size_t>(i) < buttons.size()) OnClick(*buttons[static_cast<size_t>(i)]);
}

void UiGear::Reset() {
    if (_iLever && _b0) _iLever->transform().SetPosition(_b0->transform().position());
}

void UiGear::SetKmh(int kmh) {
    if (_iKms) _iKms->gameObject().SetActive(true);
    if (_tKms) _tKms->text = std::to_string(kmh);
}
