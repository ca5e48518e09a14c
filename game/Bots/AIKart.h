#pragma once

#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

class Kart;
class Map;

// Knows its kart and the map it races on; it drives nothing (the computer karts drive with Bot).
class AIKart : public ZDBehaviour {
protected:
    void Awake() override;
    void Update() override {}

private:
    engine::Ref<Kart> _kart;
    engine::Ref<Map> _map;
};
