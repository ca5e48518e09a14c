/*
 * Runs coroutines and delayed callbacks on behalf of components. A routine takes its first step
 * when it is started; Tick then resumes those whose wait is over and afterwards runs the callbacks
 * that are due. Stopped or finished entries are marked dead and stay in place until the end of a
 * Tick with no step in progress, because Step and Tick hold indices into lists that running code
 * may extend. Frame stamps keep whatever is started or scheduled in a frame from being picked up
 * by that frame's Tick.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Dispatch.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Scheduler::Scheduler() {
    // Room for more than a race keeps at once (a few routines and delayed calls), so none grows in one.
    routines_.reserve(64);
    callbacks_.reserve(64);
    due_.reserve(64);
    runningStack_.reserve(8);
}

double Scheduler::Now(TimeKind kind) {
    return kind == TimeKind::Game ? Time::timeAsDouble() : Time::unscaledTimeAsDouble();
}

RoutineId Scheduler::Start(Component* owner, Routine routine) {
    if (!routine) return 0;
    return StartHandle(owner, routine.Release());
}

RoutineId Scheduler::StartHandle(const Component* owner, Routine::Handle handle) {
    const RoutineId id = Adopt(owner, handle);
    Step(routines_.size() - 1);
    return id;
}

// The child's first step runs here, so it may have finished already. The parent still goes on in a
// later frame, since its wait is only tested in Tick.
void Scheduler::StartChild(Routine::Handle parent, Routine::Handle child) {
    const Component* owner = nullptr;
    for (const auto& s : routines_)
        if (s.handle == parent) owner = s.owner;
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Child;
    wait.child = child ? StartHandle(owner, child) : 0;
    parent.promise().wait = std::move(wait);
}

RoutineId Scheduler::Adopt(const Component* owner, Routine::Handle handle) {
    RoutineState s;
    s.id = ++lastId_;
    s.handle = handle;
    // The raw pointer serves for comparison; ownerRef tells whether the component still exists,
    // and hasOwner separates a routine that never had an owner from one whose owner is gone.
    s.owner = owner;
    s.ownerRef = Ref<Component>(const_cast<Component*>(owner));
    s.hasOwner = owner != nullptr;
    s.suspendedFrame = Time::frameCount();
    routines_.push_back(std::move(s));
    return routines_.back().id;
}

void Scheduler::Step(size_t index) {
    // Copied because the resumed code may start routines and make the vector reallocate; the entry
    // is looked up again by index afterwards.
    const RoutineId id = routines_[index].id;
    Routine::Handle h = routines_[index].handle;
    runningStack_.push_back(id);
    h.resume();
    runningStack_.pop_back();
    // Steps never erase entries, so the index still names this routine.
    RoutineState& s = routines_[index];
    s.suspendedFrame = Time::frameCount();
    if (s.killRequested) {
        h.destroy();
        s.dead = true;
        return;
    }
    if (h.done()) {
        // The exception is copied out because the promise dies with the frame destroyed below;
        // rethrowing it inside Dispatch puts it under the owner's type name.
        if (auto e = h.promise().exception) {
            Component* owner = s.ownerRef.Get();
            const std::string what = owner ? "routine of " + owner->type().name : std::string("routine");
            Dispatch(what, [&] { std::rethrow_exception(e); });
        }
        h.destroy();
        s.dead = true;
    }
}

bool Scheduler::Ready(const RoutineState& s) const {
    // A routine started or resumed in frame 10 is not ready before frame 11, even if its time has
    // passed.
    if (s.suspendedFrame >= Time::frameCount()) return false;
    const RoutineWait& w = s.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::GameTime: return Time::timeAsDouble() >= w.until;
        case RoutineWait::Kind::RealTime: return Time::unscaledTimeAsDouble() >= w.until;
        case RoutineWait::Kind::Until: {
            // An empty condition counts as met, and so does one that gives no answer before
            // Dispatch returns.
            bool ok = true;
            Dispatch("routine wait condition", [&] { ok = !w.condition || w.condition(); });
            return ok;
        }
        // A stopped child counts as finished. A child sits after its parent in the list, so when
        // it ends in the Tick of frame 10 the parent, already tested, goes on in frame 11.
        case RoutineWait::Kind::Child: return !IsRunning(w.child);
    }
    return true;
}

void Scheduler::Kill(RoutineState& s) {
    if (s.dead || s.killRequested) return;
    if (std::find(runningStack_.begin(), runningStack_.end(), s.id) != runningStack_.end()) {
        // It is executing now; it goes when its step returns.
        s.killRequested = true;
        return;
    }
    s.handle.destroy();
    s.dead = true;
}

Scheduler::RoutineState* Scheduler::FindState(RoutineId id) {
    for (auto& s : routines_)
        if (s.id == id && !s.dead) return &s;
    return nullptr;
}

void Scheduler::Stop(RoutineId id) {
    if (RoutineState* s = FindState(id)) Kill(*s);
}

// With a null owner this stops the routines that have none. Delayed callbacks are left alone.
void Scheduler::StopAll(const Component* owner) {
    for (auto& s : routines_)
        if (s.owner == owner) Kill(s);
}

bool Scheduler::IsRunning(RoutineId id) const {
    for (const auto& s : routines_)
        if (s.id == id) return !s.dead && !s.killRequested;
    return false;
}

size_t Scheduler::RoutineCount() const {
    size_t n = 0;
    for (const auto& s : routines_) n += !s.dead && !s.killRequested;
    return n;
}

Scheduler::Callback& Scheduler::Schedule(Component* owner, float delay, TimeKind kind, bool diesWithActivity) {
    Callback& cb = callbacks_.emplace_back();
    cb.seq = ++lastSeq_;
    cb.due = Now(kind) + delay;
    cb.kind = kind;
    cb.owner = owner;
    cb.ownerRef = Ref<Component>(owner);
    cb.hasOwner = owner != nullptr;
    cb.diesWithActivity = diesWithActivity;
    cb.scheduledFrame = Time::frameCount();
    return cb;
}

void Scheduler::Invoke(Component* owner, float delay, TimeKind kind, std::function<void()> fn, bool diesWithActivity) {
    Schedule(owner, delay, kind, diesWithActivity).fn = std::move(fn);
}

// Only the address of `method` is kept, so the function object must outlive the callback. The
// callback still runs while the owner is inactive.
void Scheduler::InvokeMethod(Component& owner, float delay, TimeKind kind, const std::function<void(Component&)>& method) {
    Schedule(&owner, delay, kind, false).method = &method;
}

void Scheduler::OnOwnerDeactivated(const Component* owner) {
    for (auto& s : routines_)
        if (s.owner == owner) Kill(s);
    for (auto& cb : callbacks_)
        if (cb.owner == owner && cb.diesWithActivity) cb.dead = true;
}

void Scheduler::OnOwnerDestroyed(const Component* owner) {
    for (auto& s : routines_)
        if (s.owner == owner) Kill(s);
    for (auto& cb : callbacks_)
        if (cb.owner == owner) cb.dead = true;
}

namespace {
bool OwnerGone(const Ref<Component>& ref, bool needActive) {
    Component* c = ref.Get();
    return !c || (needActive && !c->gameObject().activeInHierarchy());
}
}  // namespace

void Scheduler::Tick() {
    const int64_t frame = Time::frameCount();
    // Taken up front: routines started during the pass have had their first step and wait for the
    // next Tick.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = routines_[i];
        if (s.dead || s.killRequested) continue;
        if (s.hasOwner && OwnerGone(s.ownerRef, true)) {
            Kill(s);
            continue;
        }
        if (Ready(s)) Step(i);
    }

    due_.clear();
    for (size_t i = 0; i < callbacks_.size(); ++i) {
        Callback& cb = callbacks_[i];
        if (cb.dead) continue;
        if (cb.hasOwner && OwnerGone(cb.ownerRef, cb.diesWithActivity)) {
            cb.dead = true;
            continue;
        }
        if (cb.scheduledFrame < frame && Now(cb.kind) >= cb.due) due_.push_back(i);
    }
    // Indices are in scheduling order, so ordering same-time ones by index keeps them first-in first-out.
    if (due_.size() > 1)
        std::sort(due_.begin(), due_.end(), [this](size_t a, size_t b) {
            // Due times of 2.0, 1.5 and 2.0 at indices 0, 1 and 2 run in the order 1, 0, 2.
            return callbacks_[a].due != callbacks_[b].due ? callbacks_[a].due < callbacks_[b].due : a < b;
        });
    for (size_t index : due_) {
        Callback& cb = callbacks_[index];
        // An earlier callback in this pass may have cancelled this one.
        if (cb.dead) continue;
        cb.dead = true;
        if (cb.hasOwner && OwnerGone(cb.ownerRef, cb.diesWithActivity)) continue;
        if (cb.method) {
            const std::function<void(Component&)>& method = *cb.method;
            Component& owner = *cb.ownerRef.Get();  // callbacks_ may grow while it runs
            Dispatch("delayed callback", [&] { method(owner); });
            continue;
        }
        std::function<void()> fn = std::move(cb.fn);  // callbacks_ may grow while it runs
        Dispatch("delayed callback", fn);
    }

    // A Tick called from inside a step leaves the entries in place, as the outer Step still relies
    // on its index.
    if (runningStack_.empty()) {
        std::erase_if(routines_, [](const RoutineState& s) { return s.dead; });
        std::erase_if(callbacks_, [](const Callback& cb) { return cb.dead; });
    }
}

// Destroys the frames outright, without Kill's check for a running step, so no routine may be
// executing when it is called.
void Scheduler::Clear() {
    for (auto& s : routines_)
        if (!s.dead && s.handle) s.handle.destroy();
    routines_.clear();
    callbacks_.clear();
    due_.clear();
}

}  // namespace engine
