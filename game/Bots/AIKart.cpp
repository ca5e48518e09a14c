/*
 * Looks up the object's own kart and the scene's map once, at Awake.
 */
#include "game/Bots/AIKart.h"

#include "engine/core/Runtime.h"
#include "game/Kart/Kart.h"
#include "game/Map/Map.h"

ENGINE_COMPONENT(AIKart, 0);

void AIKart::Awake() {
    ZDBehaviour::Awake();
    _kart = GetComponent<Kart>();
    _map = engine::FindObjectOfType<Map>();
}
