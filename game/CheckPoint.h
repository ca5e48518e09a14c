#pragma once

#include "engine/core/Event.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

class Track;

// One checkpoint of a track. While armed (enabled) it watches the player's kart every frame and fires
// once when the kart's place on the centre line moves past its own, within a window of the track.
class CheckPoint : public ZDBehaviour {
public:
    static constexpr double CHECKPOINT_PRECISION = 0.1;

    engine::Event<> onCheckpointCrossed;

    double checkPointPercent() const { return _checkPointPercent; }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    bool IsNearbyCheckpoint(double progression) const;

    engine::Ref<Track> _myTrack;
    double _checkPointPercent = 0;
    bool _isCheckPointCrossed = false;
};
