#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenId.h"

namespace engine {

// Runs every tween once a frame, after the components' Update and the routines. A tween waits its delay,
// then reads its start value and moves its property to the end value over its duration; it is then removed.
// Tweens created during a frame first advance on the next one, so a tween of one second ends one second
// after it was made. A tween whose target object is destroyed is dropped silently.
class TweenSystem : public EngineSystem {
public:
    // The system, registered with the runtime on first use.
    static TweenSystem& Get();

    FrameSlot slot() const override { return FrameSlot::Tweens; }
    void OnUpdate(const FrameDelta& delta) override;
    void OnShutdown() override;

    // Advances every tween by these deltas (the frame does it with the frame's game and real deltas).
    void Advance(float gameDelta, float realDelta);

    // A tween of `duration` seconds that moves its property through `driver` (see TweenDriver).
    TweenId Create(const Object* target, float duration, TweenDriver driver);
    TweenId CreateSequence();

    bool IsActive(TweenId id) const;
    void SetDelay(TweenId id, float delay);
    void SetEase(TweenId id, Ease ease);
    void SetLoops(TweenId id, int loops);
    void SetTimeKind(TweenId id, TimeKind kind);
    void SetTarget(TweenId id, const Object* target);
    void SetOnComplete(TweenId id, std::function<void()> fn);
    float Duration(TweenId id) const;
    float Elapsed(TweenId id) const;

    // Places `child` in `sequence` at `at` seconds; false when either is gone, the child already runs or
    // belongs to a sequence.
    bool Insert(TweenId sequence, float at, TweenId child);
    // Where Append places the next part (the sequence's end) and where Join places it (the start of the
    // last appended part). Setting a cursor past the end lengthens the sequence (an interval).
    float SequenceCursor(TweenId sequence) const;
    float SequenceLastStart(TweenId sequence) const;
    void SetSequenceCursor(TweenId sequence, float cursor, float lastStart);

    // Stops a tween; with `complete` it jumps to its end value and its completion callback runs first.
    void Kill(TweenId id, bool complete);
    // Stops every running tween whose target is `target`; returns how many.
    int KillTarget(const Object& target, bool complete);
    void KillAll(bool complete);
    // Running tweens (sequences count once, their parts not).
    int ActiveCount() const;

    Ease defaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

private:
    struct Child {
        TweenId id;
        float at;
    };
    struct State {
        uint32_t generation = 1;
        bool live = false;
        bool isSequence = false;
        bool begun = false;
        bool completed = false;
        bool hasTarget = false;
        bool inSequence = false;
        Ref<Object> target;
        float delay = 0;
        float duration = 0;
        float elapsed = 0;
        int loops = 1;
        int loopsDone = 0;
        Ease ease = Ease::InOutQuad;
        TimeKind timeKind = TimeKind::Game;
        int64_t bornFrame = 0;
        TweenDriver driver;
        std::function<void()> onComplete;
        std::vector<Child> children;
        float lastStart = 0;
    };

    TweenSystem() = default;
    State* Find(TweenId id);
    const State* Find(TweenId id) const;
    TweenId Allocate();
    void Free(TweenId id);
    bool TargetLost(const State& s) const;
    float TotalDuration(const State& s) const;
    // Moves a top-level tween forward; returns false once it is done.
    void Step(TweenId id, float dt);
    void ApplyAt(TweenId id, float local);
    void PlaceSequence(TweenId id, float time);
    void ApplyEnd(TweenId id);
    void Finish(TweenId id);

    std::deque<State> states_;  // stable addresses: a callback may create tweens while another runs
    std::vector<uint32_t> free_;
    std::vector<TweenId> order_;
    Ease defaultEase_ = Ease::InOutQuad;
};

}  // namespace engine
