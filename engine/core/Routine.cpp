#include "engine/core/Routine.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    Runtime::Get().scheduler().StartChild(parent, Release());
}

detail::WaitAwaiter WaitForSeconds(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::GameTime;
    w.until = Time::timeAsDouble() + seconds;
    return {std::move(w)};
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealTime;
    w.until = Time::unscaledTimeAsDouble() + seconds;
    return {std::move(w)};
}

detail::WaitAwaiter NextFrame() { return {RoutineWait{}}; }

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.condition = std::move(condition);
    return {std::move(w)};
}

}  // namespace engine
