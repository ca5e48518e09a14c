/*
 * Runs an endless linear tween between OnEnable and OnDisable, turning the object away from the
 * angle it had when the tween began. The transform ties the two methods together: the tween is
 * started and killed under it.
 */
#include "game/Utils/InfiniteSpin.h"

#include <memory>

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

ENGINE_COMPONENT(InfiniteSpin, 0);

void InfiniteSpin::Reflect(engine::TypeBuilder<InfiniteSpin>& type) {
    engine::DeclareFields(type, engine::Field("degreesPerSecond", &InfiniteSpin::degreesPerSecond),
                          engine::Field("spinDirection", &InfiniteSpin::spinDirection));
}

void InfiniteSpin::OnEnable() {
    if (degreesPerSecond <= 0) return;
    engine::Transform& t = transform();
    const engine::Vec3 turn = spinDirection * 360.0f;
    // Every repetition starts again from the angle the tween began at.
    auto start = std::make_shared<engine::Quat>(t.localRotation());
    // k runs from 0 to 1 in 360 / degreesPerSecond seconds, so 90 gives 4 s a repetition.
    // Whole-number components of spinDirection end a repetition where it began; a lone 0.5 ends
    // half a turn away and jumps back.
    engine::Tweens::To(
        &t,
        [&t, start] {
            *start = t.localRotation();
            return 0.0f;
        },
        [&t, start, turn](float k) { t.SetLocalRotation(*start * engine::math::Euler(turn * k)); }, 1.0f,
        360.0f / degreesPerSecond)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
}

// The tween has no end of its own and its lambdas hold the transform by reference, so it has to be
// killed here.
void InfiniteSpin::OnDisable() { engine::Tweens::Kill(transform(), false); }
