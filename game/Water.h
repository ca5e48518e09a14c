#pragma once

#include "engine/core/Maths.h"
#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

// Marks a map's water body, the object (with a collider) that the water ability raises under a kart.
class Water : public ZDBehaviour {
public:
    // The marker's world position at creation.
    engine::Vec3 posBase() const { return posBase_; }
    void SetPosBase(engine::Vec3 value) { posBase_ = value; }

protected:
    void Awake() override;

private:
    engine::Vec3 posBase_{0.0f};
};
