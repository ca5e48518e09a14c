#pragma once

#include <functional>

#include "engine/core/Scheduler.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Object;

// A handle to a running tween (see Tweens for making one). Setters chain and only take effect before the
// tween starts moving; every call on a finished or killed tween does nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // Plays `loops` times, each from the start value again; -1 loops for ever.
    Tween& SetLoops(int loops);
    // Real time instead of game time (runs while the time scale is 0).
    Tween& SetRealTime(bool realTime = true);
    Tween& SetTimeKind(TimeKind kind);
    // The object that Tweens::Kill(target) finds it by; its destruction drops the tween.
    Tween& SetTarget(const Object& target);
    Tween& OnComplete(std::function<void()> fn);

    // Stops it; with `complete` it first jumps to its end value and runs its completion callback.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    bool IsActive() const;
    // One loop's length, without the delay.
    float Duration() const;
    // Time since it was made, delay included.
    float Elapsed() const;
    TweenId id() const { return id_; }

protected:
    TweenId id_;
};

// Tweens placed on one timeline, played as one tween.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : Tween(id) {}

    // After everything appended so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the last appended tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    // Sequences play on their own; this only reads well at the end of a chain.
    Sequence& Play() { return *this; }
};

}  // namespace engine
