#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Button;
class GameObject;
class TextGraphic;
class UiImage;
}  // namespace engine

// An on-screen gear lever: a knob that travels between gear buttons laid out in columns and rows, a
// neutral button "0" and a km/h read-out. Pressing a gear button moves the knob there in short straight
// legs (back to the neutral row, across to the column, into the gear) and reports the gear number.
// Its tree: "GPositions" holding the buttons, each named by its gear number ("0" first); "ILever", the
// knob's image; "IKmh" with the read-out's image and its text "TKmh".
class UiGear : public ZDBehaviour {
public:
    using OnChange = engine::Event<int>;

    // Seconds of each leg of the knob's travel.
    static constexpr float SPEED = 0.1f;

    OnChange& onChange() { return onChange_; }

    // Moves the knob to `b` and reports `b`'s gear number.
    void OnClick(engine::Button& b);
    // Presses gear button `i` (1 to 6): the i-th active button under "GPositions", counting from 0.
    void SetLeverPosition(int i);
    // The knob back on the neutral button at once, without an event.
    void Reset();
    // Shows the read-out with `kmh`.
    void SetKmh(int kmh);

    static void Reflect(engine::TypeBuilder<UiGear>& type);

protected:
    void Awake() override;

private:
    engine::Ref<engine::UiImage> _iLever;
    engine::Ref<engine::UiImage> _iKms;
    engine::Ref<engine::TextGraphic> _tKms;
    engine::Ref<engine::Button> _b0;
    engine::Ref<engine::GameObject> _gPositions;
    OnChange onChange_;
};
