#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

enum class TimeKind { Game, Real };

using RoutineId = uint64_t;

// Runs timed routines and delayed callbacks once a frame, after the frame hooks.
class Scheduler {
public:
    Scheduler();

    // Starts a routine owned by `owner` (may be null for engine-owned ones) and runs its first step now.
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const;

    // Runs `fn` once after `delay` seconds; never inside this call, at the earliest next frame. Same-time
    // callbacks run in the order they were scheduled. With `diesWithActivity` the callback is lost when its
    // owner's object is deactivated; it is always lost when the owner is destroyed.
    void Invoke(Component* owner, float delay, TimeKind kind, std::function<void()> fn, bool diesWithActivity = true);
    // The same for one of the owner's operations (kept by its type's entry, so nothing is copied); it runs while
    // the owner lives, active or not.
    void InvokeMethod(Component& owner, float delay, TimeKind kind, const std::function<void(Component&)>& method);

    // Kills every routine and activity-bound callback of the owner (its object was deactivated).
    void OnOwnerDeactivated(const Component* owner);
    // Kills everything of the owner (it is being destroyed).
    void OnOwnerDestroyed(const Component* owner);

    // A routine awaited inside another one, owned by the same component.
    void StartChild(Routine::Handle parent, Routine::Handle child);

    void Tick();
    void Clear();
    size_t RoutineCount() const;
    size_t CallbackCount() const { return callbacks_.size(); }

private:
    friend class Routine;
    struct RoutineState {
        RoutineId id;
        Routine::Handle handle;
        const Component* owner;
        Ref<Component> ownerRef;
        bool hasOwner;
        int64_t suspendedFrame;
        bool dead = false;
        bool killRequested = false;
    };
    struct Callback {
        uint64_t seq;
        double due;
        TimeKind kind;
        const Component* owner;
        Ref<Component> ownerRef;
        bool hasOwner;
        bool diesWithActivity;
        int64_t scheduledFrame;
        std::function<void()> fn;
        const std::function<void(Component&)>* method = nullptr;  // called on the owner instead of `fn`
        bool dead = false;
    };

    Callback& Schedule(Component* owner, float delay, TimeKind kind, bool diesWithActivity);
    RoutineId Adopt(const Component* owner, Routine::Handle handle);
    RoutineId StartHandle(const Component* owner, Routine::Handle handle);
    void Step(size_t index);
    bool Ready(const RoutineState& s) const;
    void Kill(RoutineState& s);
    RoutineState* FindState(RoutineId id);
    static double Now(TimeKind kind);

    std::vector<RoutineState> routines_;
    std::vector<Callback> callbacks_;
    std::vector<size_t> due_;
    RoutineId lastId_ = 0;
    uint64_t lastSeq_ = 0;
    std::vector<RoutineId> runningStack_;
};

}  // namespace engine
