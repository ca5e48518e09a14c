/*
 * Advances tweens frame by frame and keeps their state in reusable slots. Create and
 * CreateSequence claim a slot and queue its id in order_; Advance walks that queue, and Step turns
 * the frame's delta into a local time that ApplyAt hands to the driver, or to PlaceSequence for
 * the parts of a sequence. ApplyEnd and Finish show the end value, free the slot and run the
 * completion callback. Callbacks can kill or create tweens, which is why ids are looked up again
 * with Find after a call out.
 */
#include "engine/tween/TweenSystem.h"

#include <cmath>
#include <limits>

#include "engine/core/Dispatch.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

TweenSystem& TweenSystem::Get() {
    static TweenSystem system;
    return system;
}

void TweenSystem::OnUpdate(const FrameDelta& delta) { Advance(delta.game, delta.real); }

void TweenSystem::OnShutdown() {
    // Reassigning drops every captured callable; the slots' generations move on so old ids stay dead.
    for (uint32_t i = 1; i < states_.size(); ++i)
        if (states_[i].live) Free({i, states_[i].generation});
    order_.clear();
    defaultEase_ = Ease::InOutQuad;
}

// An id matches only while its slot is live and of the same generation, so an old id misses a slot
// that has been reused.
TweenSystem::State* TweenSystem::Find(TweenId id) {
    if (id.index == 0 || id.index >= states_.size()) return nullptr;
    State& s = states_[id.index];
    return s.live && s.generation == id.generation ? &s : nullptr;
}

const TweenSystem::State* TweenSystem::Find(TweenId id) const { return const_cast<TweenSystem*>(this)->Find(id); }

TweenId TweenSystem::Allocate() {
    if (states_.empty()) states_.emplace_back();  // slot 0 is never used, so a zero id is always empty
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(states_.size());
        states_.emplace_back();
    }
    State& s = states_[index];
    // The generation has to outlive the reset, or an old id could match the slot's new tween.
    const uint32_t generation = s.generation;
    s = State{};
    s.generation = generation;
    s.live = true;
    s.ease = defaultEase_;
    s.bornFrame = Time::frameCount();
    return {index, generation};
}

// Raising the generation makes all copies of the id resolve to nothing, so a second Free of it
// returns at once. The id itself stays in order_ until Advance sweeps it. A sequence takes its
// parts with it.
void TweenSystem::Free(TweenId id) {
    State* s = Find(id);
    if (!s) return;
    std::vector<Child> children = std::move(s->children);
    s->live = false;
    ++s->generation;
    s->driver.Reset();
    s->onComplete = nullptr;
    s->children.clear();
    free_.push_back(id.index);
    for (const Child& c : children) Free(c.id);
}

TweenId TweenSystem::Create(const Object* target, float duration, TweenDriver driver) {
    const TweenId id = Allocate();
    State& s = states_[id.index];
    // Zero, negative and NaN durations all become 0, which ends the tween on its first step past
    // the delay.
    s.duration = duration > 0 ? duration : 0;
    s.driver = std::move(driver);
    if (target) {
        s.hasTarget = true;
        s.target = Ref<Object>(const_cast<Object*>(target));
    }
    order_.push_back(id);
    return id;
}

TweenId TweenSystem::CreateSequence() {
    const TweenId id = Allocate();
    State& s = states_[id.index];
    s.isSequence = true;
    // Parts are eased one by one; the sequence itself hands plain time to PlaceSequence.
    s.ease = Ease::Linear;
    order_.push_back(id);
    return id;
}

bool TweenSystem::IsActive(TweenId id) const { return Find(id) != nullptr; }

void TweenSystem::SetDelay(TweenId id, float delay) {
    if (State* s = Find(id)) s->delay = delay > 0 ? delay : 0;
}
void TweenSystem::SetEase(TweenId id, Ease ease) {
    if (State* s = Find(id)) s->ease = ease;
}
void TweenSystem::SetLoops(TweenId id, int loops) {
    // Any negative count is stored as -1, endless, and 0 plays once.
    if (State* s = Find(id)) s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
}
void TweenSystem::SetTimeKind(TweenId id, TimeKind kind) {
    if (State* s = Find(id)) s->timeKind = kind;
}
void TweenSystem::SetTarget(TweenId id, const Object* target) {
    if (State* s = Find(id)) {
        s->hasTarget = target != nullptr;
        s->target = Ref<Object>(const_cast<Object*>(target));
    }
}
void TweenSystem::SetOnComplete(TweenId id, std::function<void()> fn) {
    if (State* s = Find(id)) s->onComplete = std::move(fn);
}
float TweenSystem::Duration(TweenId id) const {
    const State* s = Find(id);
    return s ? s->duration : 0;
}
float TweenSystem::Elapsed(TweenId id) const {
    const State* s = Find(id);
    return s ? s->elapsed : 0;
}

bool TweenSystem::Insert(TweenId sequence, float at, TweenId child) {
    State* seq = Find(sequence);
    State* c = Find(child);
    if (!seq || !c || !seq->isSequence || sequence == child || c->inSequence || c->begun || c->elapsed > 0) return false;
    c->inSequence = true;  // the frame's pass skips it from now on and drops it from the top level
    if (at < 0) at = 0;
    seq->children.push_back({child, at});
    // The child's delay is part of its span: placed at 1 with a delay of 0.25 and a duration of
    // 0.5, it ends at 1.75. The sum is taken once, so set the child's delay before inserting it.
    const float end = at + c->delay + c->duration;
    if (end > seq->duration) seq->duration = end;
    return true;
}

float TweenSystem::SequenceCursor(TweenId sequence) const {
    const State* s = Find(sequence);
    return s ? s->duration : 0;
}
float TweenSystem::SequenceLastStart(TweenId sequence) const {
    const State* s = Find(sequence);
    return s ? s->lastStart : 0;
}
void TweenSystem::SetSequenceCursor(TweenId sequence, float cursor, float lastStart) {
    State* s = Find(sequence);
    if (!s) return;
    s->lastStart = lastStart;
    if (cursor > s->duration) s->duration = cursor;  // a trailing interval lengthens the sequence
}

// hasTarget tells a tween that never had a target, which is not lost, from one whose object is
// gone.
bool TweenSystem::TargetLost(const State& s) const { return s.hasTarget && !s.target.Get(); }

float TweenSystem::TotalDuration(const State& s) const {
    // Infinity keeps the end test in ApplyAt false for endless loops.
    if (s.loops < 0) return std::numeric_limits<float>::infinity();
    return s.duration * static_cast<float>(s.loops);
}

void TweenSystem::Advance(float gameDelta, float realDelta) {
    const int64_t frame = Time::frameCount();
    // Tweens made while this runs wait for the next frame; so do those made earlier in this frame.
    const size_t count = order_.size();
    // Goes by index because a callback may append to order_ and move its storage, which would
    // break iterators.
    for (size_t i = 0; i < count; ++i) {
        const TweenId id = order_[i];
        const State* s = Find(id);
        if (!s || s->inSequence || s->bornFrame == frame) continue;
        Step(id, s->timeKind == TimeKind::Game ? gameDelta : realDelta);
    }
    // Removal waits until the pass is over so that the indexes above hold. Inserted children leave
    // the queue here too, and PlaceSequence drives them from then on.
    std::erase_if(order_, [this](TweenId id) {
        const State* s = Find(id);
        return !s || s->inSequence;
    });
}

void TweenSystem::Step(TweenId id, float dt) {
    State* s = Find(id);
    if (!s) return;
    if (TargetLost(*s)) {
        Free(id);
        return;
    }
    // Elapsed time includes the delay, so what runs past it is kept: with a delay of 0.5 and 0.6
    // elapsed, the tween starts at local time 0.1.
    s->elapsed += dt;
    const float local = s->elapsed - s->delay;
    if (local < 0) return;
    ApplyAt(id, local);
}

void TweenSystem::ApplyAt(TweenId id, float local) {
    State* s = Find(id);
    if (!s->begun) {
        s->begun = true;
        if (s->driver.hasBegin()) Dispatch("tween start", [s] { s->driver.Begin(); });
        if (!(s = Find(id))) return;
    }
    // Zero length is tested first, as the divisions below need a duration above 0; it ends the
    // tween even when its loops are endless.
    if (s->duration <= 0 || local >= TotalDuration(*s)) {
        ApplyEnd(id);
        Finish(id);
        return;
    }
    // With a duration of 2, 3 loops and a local time of 4.5, the loop is 2, the time within it 0.5
    // and the linear progress 0.25.
    const int loop = static_cast<int>(std::floor(local / s->duration));
    if (s->loopsDone < loop) {
        // A loop ended: show its end, then start the next one from the start value.
        ApplyEnd(id);
        if (!(s = Find(id))) return;
        s->loopsDone = loop;
        if (s->isSequence) {
            for (const Child& c : s->children)
                if (State* cs = Find(c.id)) {
                    // Clearing this lets PlaceSequence play the part and its callback again.
                    // `begun` stays set, so start values are not read a second time and each loop
                    // starts from the same ones.
                    cs->completed = false;
                    if (cs->driver.hasRewind()) Dispatch("tween rewind", [cs] { cs->driver.Rewind(); });
                }
        } else if (s->driver.hasRewind()) {
            Dispatch("tween rewind", [s] { s->driver.Rewind(); });
        }
        if (!(s = Find(id))) return;
    }
    const float within = local - static_cast<float>(loop) * s->duration;
    if (s->isSequence) {
        PlaceSequence(id, within);
    } else if (s->driver) {
        const float k = Easing::Evaluate(s->ease, within / s->duration);
        Dispatch("tween update", [&] { s->driver.Apply(k); });
    }
}

void TweenSystem::PlaceSequence(TweenId id, float time) {
    State* seq = Find(id);
    if (!seq) return;
    const size_t count = seq->children.size();
    for (size_t i = 0; i < count; ++i) {
        // Looked up on each round, and the child copied, because a callback in the round before
        // may have freed the sequence or grown its children.
        if (!(seq = Find(id))) return;  // a callback killed the sequence
        const Child child = seq->children[i];
        State* c = Find(child.id);
        if (!c || c->completed) continue;
        const float local = time - child.at - c->delay;
        if (local < 0) continue;
        if (TargetLost(*c)) continue;
        // The start value is read when the part's own time comes, so a part can pick up where an
        // earlier one left the same property.
        if (!c->begun) {
            c->begun = true;
            if (c->driver.hasBegin()) Dispatch("tween start", [c] { c->driver.Begin(); });
            if (!(c = Find(child.id))) continue;
        }
        const bool done = c->duration <= 0 || local >= c->duration;
        const float k = done ? 1.0f : Easing::Evaluate(c->ease, local / c->duration);
        if (c->driver) Dispatch("tween update", [&] { c->driver.Apply(k); });
        if (!done || !(c = Find(child.id))) continue;
        // A completed part is skipped until the next loop, so it no longer writes over a later
        // part that moves the same property.
        c->completed = true;
        if (c->onComplete) {
            // Copied, not moved, because a looping sequence runs it again; the copy also survives
            // if the callback kills the sequence.
            auto fn = c->onComplete;
            Dispatch("tween completion", fn);
        }
    }
}

void TweenSystem::ApplyEnd(TweenId id) {
    State* s = Find(id);
    if (!s || TargetLost(*s)) return;
    // Kill with `complete` can arrive before the first step, and the driver still needs its start
    // value then.
    if (!s->begun) {
        s->begun = true;
        if (s->driver.hasBegin()) Dispatch("tween start", [s] { s->driver.Begin(); });
        if (!(s = Find(id))) return;
    }
    if (s->isSequence) {
        PlaceSequence(id, s->duration);
    } else if (s->driver) {
        Dispatch("tween update", [&] { s->driver.Apply(1.0f); });
    }
}

void TweenSystem::Finish(TweenId id) {
    State* s = Find(id);
    if (!s) return;
    s->completed = true;
    // Taken out before Free clears it. The slot is released before the callback runs, so inside it
    // the tween is already inactive and killing it again does nothing.
    std::function<void()> fn = std::move(s->onComplete);
    Free(id);
    if (fn) Dispatch("tween completion", fn);
}

void TweenSystem::Kill(TweenId id, bool complete) {
    State* s = Find(id);
    if (!s || s->inSequence) return;  // parts of a sequence end with their sequence
    if (complete) {
        ApplyEnd(id);
        Finish(id);
    } else {
        Free(id);
    }
}

int TweenSystem::KillTarget(const Object& target, bool complete) {
    int killed = 0;
    // Tweens that completion callbacks add lie past this count and are left running. Parts of a
    // sequence are passed over, so a sequence is found only by a target of its own.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        const TweenId id = order_[i];
        const State* s = Find(id);
        if (!s || s->inSequence || !s->hasTarget || s->target.Get() != &target) continue;
        Kill(id, complete);
        ++killed;
    }
    return killed;
}

void TweenSystem::KillAll(bool complete) {
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) Kill(order_[i], complete);
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (TweenId id : order_) {
        const State* s = Find(id);
        // Dead ids can sit in order_ until the next Advance, so each one is checked.
        n += s && !s->inSequence;
    }
    return n;
}

}  // namespace engine
