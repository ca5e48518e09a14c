#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/spline/SplineContainer.h"
#include "game/ZDBehaviour.h"

class CheckPoint;

// The lap tracker of a map: the track's centre line, its checkpoints in driving order and the lap count.
// It arms one checkpoint at a time; a lap counts when all of them were passed and the player's kart then
// crosses the finish line.
class Track : public ZDBehaviour {
public:
    int nbLaps = 2;
    engine::Ref<engine::SplineContainer> splineTrack;
    std::vector<engine::Ref<CheckPoint>> checkPoints;
    // Completed laps, at each lap that is not the last.
    engine::Event<int> onTurnComplete;
    engine::Event<> onTrackEnded;

    void StartTrack();
    void FinishLineCrossed();
    // The fraction 0..1 of the centre-line point nearest to `position`, over the whole line.
    double GetTrackProgression(engine::Vec3 position) const;

    int currentLap() const { return _currentLap; }
    int currentCheckpoint() const { return _currentCheckpoint; }

    static void Reflect(engine::TypeBuilder<Track>& type);

protected:
    void Start() override;

private:
    void ResetCheckPoints();
    void ArmCheckPoint(int index);
    // Calls us at the checkpoint's crossings from its first arming on; once per checkpoint.
    void Listen(CheckPoint& checkPoint);
    void OnCheckPointCrossed();
    void OnNewLap();

    int _currentLap = 0;
    int _currentCheckpoint = 0;
    // Checkpoints whose crossing event already calls us, so a re-armed one keeps a single subscription; and
    // those armed at least once, whose crossings count.
    std::vector<engine::ObjectId> _subscribed;
    std::vector<engine::ObjectId> _armed;
};
