/*
 * Fires an event when the player's kart passes this object's place on the track, comparing two
 * progression values from the same Track. Start works out its own value once, and Update checks
 * the kart's each frame until the crossing.
 */
#include "game/CheckPoint.h"

#include "game/Kart/Kart.h"
#include "game/Player/Player.h"
#include "game/Track.h"

ENGINE_COMPONENT(CheckPoint, 0);

void CheckPoint::Start() {
    _myTrack = GetComponentInParent<Track>();
    if (Track* track = _myTrack.Get()) _checkPointPercent = track->GetTrackProgression(transform().position());
}

void CheckPoint::OnEnable() { _isCheckPointCrossed = false; }

void CheckPoint::Update() {
    if (_isCheckPointCrossed) return;
    Player* shared = player();
    Kart* kart = shared ? shared->playerKart.Get() : nullptr;
    Track* track = _myTrack.Get();
    if (!kart || !track) return;
    const double progression = track->GetTrackProgression(kart->transform().position());
    if (!IsNearbyCheckpoint(progression)) return;
    // For a checkpoint at 0.5, a kart at 0.45 is near but not past, 0.51 fires, and 0.65 is
    // outside the window.
    if (progression > _checkPointPercent) {
        _isCheckPointCrossed = true;
        onCheckpointCrossed.Invoke();
    }
}

bool CheckPoint::IsNearbyCheckpoint(double p) const {
    return _checkPointPercent - CHECKPOINT_PRECISION <= p && p <= _checkPointPercent + CHECKPOINT_PRECISION;
}
