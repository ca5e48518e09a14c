/*
 * Update adds the same delta to both clocks while _active is set, so they differ only through
 * resets and setters.
 */
#include "game/Timer.h"

#include "engine/core/Time.h"

ENGINE_COMPONENT(Timer, 0);

void Timer::StartTimer() { _active = true; }

void Timer::ResetCurrentTimer(bool restart) {
    _currentTime = 0;
    _active = restart;
}

void Timer::Update() {
    if (!_active) return;
    const float dt = engine::Time::deltaTime();
    _currentTime += dt;
    _totaltime += dt;
}
