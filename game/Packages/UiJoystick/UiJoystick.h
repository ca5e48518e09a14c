#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

namespace engine {
class PanGesture;
class UiImage;
template <class T>
class TypeBuilder;
}  // namespace engine

// The on-screen joystick, the game's driving input: one pan gesture of the global gesture host. Where the
// finger goes down becomes the origin; moving it reports the offset from the origin, normalised so that a
// full deflection is 1 on any screen height. Unless static, the origin is dragged along when the finger goes
// further than the reach.
class UiJoystick : public ZDBehaviour {
public:
    enum class e_Action { BEGAN = 0, EXECUTING = 1, ENDED = 2 };
    // Listeners receive (offset, action).
    using OnMove = engine::Event<engine::Vec2, e_Action>;

    // The reach in pixels on a screen 2688 pixels high.
    static constexpr float MAX_DISTANCE = 200.0f;

    UiJoystick();
    ~UiJoystick() override;

    static void Reflect(engine::TypeBuilder<UiJoystick>& t);

    // The origin never moves during a gesture.
    bool isStatic = false;
    // The base, never shown; it follows the origin.
    engine::Ref<engine::UiImage> iBg;
    // The knob: at the finger, at most the reach away from the origin.
    engine::Ref<engine::UiImage> iPoint;

    // Fired at every update of the joystick.
    OnMove onMove;

    // The gesture, made at creation (null before).
    engine::PanGesture* pan() const { return _pan.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float GetMaxDistance() const;
    void UpdateUI(e_Action action);
    void OnPanStateChanged(engine::PanGesture& gesture);

    std::unique_ptr<engine::PanGesture> _pan;
    bool _isPan = false;
    engine::Vec2 _startPos{0.0f};
    engine::Vec2 _pos{0.0f};
};
