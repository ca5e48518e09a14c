/*
 * Widens a child object, waits, then narrows it again. Awake picks the child, and Start begins the
 * growth and schedules Unscale by the name Reflect registers.
 */
#include "game/CylRamp.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

ENGINE_COMPONENT(CylRamp, 0);

void CylRamp::Reflect(engine::TypeBuilder<CylRamp>& type) {
    type.Method("Unscale", &CylRamp::Unscale);
    engine::DeclareFields(type, engine::Field("_scaleMultiplier", &CylRamp::_scaleMultiplier),
                          engine::Field("_timeToScale", &CylRamp::_timeToScale),
                          engine::Field("_timeWait", &CylRamp::_timeWait),
                          engine::Field("_timeToUnscale", &CylRamp::_timeToUnscale),
                          engine::Field("_itemtoScale", &CylRamp::_itemtoScale));
}

void CylRamp::Awake() {
    ZDBehaviour::Awake();
    // Replaces whatever the field held before; without children it becomes null and the other
    // methods do nothing.
    _itemtoScale = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

void CylRamp::Start() {
    engine::Transform* item = _itemtoScale.Get();
    if (!item) return;
    const engine::Vec3 own = transform().localScale();
    engine::Tweens::Scale(*item, {own.x * _scaleMultiplier, own.y, own.z * _scaleMultiplier}, _timeToScale);
    // The wait runs from the start of the growth, not its end: with the defaults, 1.5 s of growing
    // leaves 1.5 s at full width.
    Invoke("Unscale", _timeWait);
}

void CylRamp::Unscale() {
    engine::Transform* item = _itemtoScale.Get();
    if (!item) return;
    engine::Tweens::Scale(*item, {0.1f, transform().localScale().y, 0.1f}, _timeToUnscale);
}
