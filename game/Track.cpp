/*
 * Runs a lap as a chain of events: StartTrack enables checkpoint 0, each counted crossing advances
 * _currentCheckpoint and enables the next one, and FinishLineCrossed closes the lap once that
 * index has reached the list size. OnNewLap then either ends the track or starts the chain again.
 * Start subscribes to the checkpoints beforehand, and _armed filters out crossings of those whose
 * turn has not come yet.
 */
#include "game/Track.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "game/CheckPoint.h"

ENGINE_COMPONENT(Track, 0);

void Track::Reflect(engine::TypeBuilder<Track>& type) {
    engine::DeclareFields(type, engine::Field("nbLaps", &Track::nbLaps), engine::Field("splineTrack", &Track::splineTrack),
                          engine::Field("checkPoints", &Track::checkPoints),
                          engine::Field("onTurnComplete", &Track::onTurnComplete),
                          engine::Field("onTrackEnded", &Track::onTrackEnded));
    type.Method("StartTrack", &Track::StartTrack);
    type.Method("FinishLineCrossed", &Track::FinishLineCrossed);
}

void Track::StartTrack() { ArmCheckPoint(0); }

void Track::ResetCheckPoints() {
    for (const auto& checkPoint : checkPoints)
        if (checkPoint) checkPoint->SetEnabled(false);
}

void Track::Start() {
    // Every checkpoint is listened to before the race, so arming one in the race subscribes nothing.
    _subscribed.reserve(checkPoints.size());
    _armed.reserve(checkPoints.size());
    for (const auto& ref : checkPoints)
        if (CheckPoint* checkPoint = ref.Get()) Listen(*checkPoint);
}

void Track::ArmCheckPoint(int index) {
    // Disabling the whole list first leaves at most one checkpoint enabled, and none when the
    // index is out of range.
    ResetCheckPoints();
    if (index < 0 || index >= static_cast<int>(checkPoints.size())) return;
    CheckPoint* checkPoint = checkPoints[index].Get();
    if (!checkPoint) return;
    checkPoint->SetEnabled(true);
    if (std::find(_armed.begin(), _armed.end(), checkPoint->id()) == _armed.end()) _armed.push_back(checkPoint->id());
    Listen(*checkPoint);
}

void Track::Listen(CheckPoint& checkPoint) {
    const engine::ObjectId id = checkPoint.id();
    if (std::find(_subscribed.begin(), _subscribed.end(), id) != _subscribed.end()) return;
    _subscribed.push_back(id);
    // The listener keeps a weak handle and the id, so a crossing reported after this track is gone
    // does nothing.
    engine::Ref<Track> self(this);
    checkPoint.onCheckpointCrossed.AddListener([self, id] {
        Track* track = self.Get();
        if (track && std::find(track->_armed.begin(), track->_armed.end(), id) != track->_armed.end())
            track->OnCheckPointCrossed();
    });
}

void Track::OnCheckPointCrossed() {
    ++_currentCheckpoint;
    // With three checkpoints, the third crossing makes the index 3: no further one is armed and
    // the finish line may count.
    if (_currentCheckpoint >= static_cast<int>(checkPoints.size())) return;
    ArmCheckPoint(_currentCheckpoint);
}

void Track::FinishLineCrossed() {
    if (_currentCheckpoint >= static_cast<int>(checkPoints.size())) OnNewLap();
}

void Track::OnNewLap() {
    ++_currentLap;
    // With nbLaps at 2, the first lap raises onTurnComplete with 1 and the second raises
    // onTrackEnded instead.
    if (_currentLap == nbLaps) {
        onTrackEnded.Invoke();
        return;
    }
    // The new lap is set up before the event, so its listeners already see checkpoint 0 as the
    // current one.
    _currentCheckpoint = 0;
    ArmCheckPoint(0);
    onTurnComplete.Invoke(_currentLap);
}

double Track::GetTrackProgression(engine::Vec3 position) const {
    const engine::SplineContainer* container = splineTrack.Get();
    if (!container) return 0;
    return container->Project(position);
}
