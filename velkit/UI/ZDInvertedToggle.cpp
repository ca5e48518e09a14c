#include "velkit/UI/ZDInvertedToggle.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

ENGINE_COMPONENT(ZDInvertedToggle, 0);

void ZDInvertedToggle::Reflect(engine::TypeBuilder<ZDInvertedToggle>& type) { type.DerivesFrom<engine::Toggle>(); }

void ZDInvertedToggle::Awake() {
    Toggle::Awake();
    engine::Ref<ZDInvertedToggle> self(this);
    onValueChanged.AddListener([self](bool value) {
        if (self) self->InvertGraphic(value);
    });
}

void ZDInvertedToggle::OnEnable() {
    Toggle::OnEnable();
    // The plain toggle hides the graphic while off; once started, show it the inverted way again.
    if (started()) InvertGraphic(isOn);
}

void ZDInvertedToggle::Start() {
    Toggle::Start();
    InvertGraphic(isOn);
}

void ZDInvertedToggle::InvertGraphic(bool value) {
    engine::Graphic* check = graphic.Get();
    if (!check) return;
    // The plain toggle shows its graphic only while on; this one shows it by alpha alone.
    check->SetEnabled(true);
    check->SetAlpha(value ? 0.0f : 1.0f);
}
