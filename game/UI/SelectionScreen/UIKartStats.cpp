/*
 * Turns the statistics of the picker's current kart into bar fills. Start subscribes to the
 * selection event and also draws the kart already chosen, so the bars do not wait for the next
 * change; OnDestroy removes the subscription.
 */
#include "game/UI/SelectionScreen/UIKartStats.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiImage.h"
#include "game/DataAssets/KartStats.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/KartPicker.h"

ENGINE_COMPONENT(UIKartStats, 0);

namespace {

// The fill is the value's position between the statistic's own minimum and maximum: with a range
// of 10 to 30, a value of 15 gives 5 / 20 = 0.25. The result is not clamped here.
void Fill(engine::UiImage* bar, const Stat& stat) {
    if (!bar) return;
    const float span = stat.maxValue - stat.minValue;
    // A statistic without a span has no bar to draw.
    bar->SetFillAmount(span != 0 ? (stat.value - stat.minValue) / span : 0.0f);
}

}  // namespace

void UIKartStats::Reflect(engine::TypeBuilder<UIKartStats>& type) {
    type.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(type, engine::Field("iSpeed", &UIKartStats::iSpeed),
                          engine::Field("iManiability", &UIKartStats::iManiability),
                          engine::Field("iAcceleration", &UIKartStats::iAcceleration));
}

void UIKartStats::Start() {
    _kartPicker = engine::FindObjectOfType<KartPicker>();
    if (KartPicker* picker = _kartPicker.Get()) {
        _listener = picker->onKartSelected.AddListener([this](Kart* kart) {
            if (kart) Display(*kart);
        });
        // The picker may have announced its first kart before this start ran.
        if (Kart* shown = picker->_selectedKart.Get()) Display(*shown);
    }
}

void UIKartStats::OnDestroy() {
    // The listener captures this object, so it has to leave the picker's list before the object
    // goes.
    if (KartPicker* picker = _kartPicker.Get()) picker->onKartSelected.RemoveListener(_listener);
    ZDBehaviour::OnDestroy();
}

void UIKartStats::Display(Kart& kart) {
    const KartStats* stats = kart.kartController ? kart.kartController->kartStats : nullptr;
    // A kart without a controller or stats leaves the bars at their previous fill.
    if (!stats) return;
    Fill(iSpeed.Get(), stats->baseSpeed);
    Fill(iManiability.Get(), stats->maniability);
    Fill(iAcceleration.Get(), stats->acceleration);
}
