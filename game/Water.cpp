/*
 * Remembers where the water body stood when its component awoke.
 */
#include "game/Water.h"

#include "engine/core/Transform.h"

ENGINE_COMPONENT(Water, 0);

void Water::Awake() {
    ZDBehaviour::Awake();
    posBase_ = transform().position();
}
