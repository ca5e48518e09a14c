#pragma once

#include "engine/core/Maths.h"
#include "game/ZDBehaviour.h"

// Marks a map's water body, which the water ability moves.
class Water : public ZDBehaviour {
public:
    engine::Vec3 posBase() const { return posBase_; }
    void SetPosBase(engine::Vec3 position) { posBase_ = position; }

protected:
    void Awake() override;

private:
    engine::Vec3 posBase_{0.0f};
};
