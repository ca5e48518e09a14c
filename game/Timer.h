#pragma once

#include "game/ZDBehaviour.h"

// The race clock of a map scene: stands still until the track starts, then adds the game-time delta of
// every frame. The map freezes it at the finish by disabling the component.
class Timer : public ZDBehaviour {
public:
    float currentTime() const { return _currentTime; }
    void SetCurrentTime(float value) { _currentTime = value; }
    float totaltime() const { return _totaltime; }
    void SetTotaltime(float value) { _totaltime = value; }

    void StartTimer();
    // Zeroes the shown time and runs or stops the clock; the race time stays.
    void ResetCurrentTimer(bool restart);

protected:
    void Update() override;

private:
    float _currentTime = 0;
    float _totaltime = 0;
    bool _active = false;
};
