#pragma once

#include "game/ZDBehaviour.h"

// The trigger volume at the start and finish: the player's kart entering it tells the track.
class FinishLine : public ZDBehaviour {
protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
