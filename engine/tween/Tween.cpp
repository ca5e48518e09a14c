/*
 * Forwards calls on a handle to the one TweenSystem, which owns the state; a Tween holds just an
 * id, so copies of it steer the same tween. Sequence builds its timeline from two numbers the
 * system keeps, the sequence's end and the start of its last appended part, so the order of the
 * calls decides where parts land.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Tween& Tween::SetDelay(float seconds) {
    TweenSystem::Get().SetDelay(id_, seconds);
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    TweenSystem::Get().SetEase(id_, ease);
    return *this;
}
Tween& Tween::SetLoops(int loops) {
    TweenSystem::Get().SetLoops(id_, loops);
    return *this;
}
Tween& Tween::SetRealTime(bool realTime) { return SetTimeKind(realTime ? TimeKind::Real : TimeKind::Game); }
Tween& Tween::SetTimeKind(TimeKind kind) {
    TweenSystem::Get().SetTimeKind(id_, kind);
    return *this;
}
Tween& Tween::SetTarget(const Object& target) {
    TweenSystem::Get().SetTarget(id_, &target);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    TweenSystem::Get().SetOnComplete(id_, std::move(fn));
    return *this;
}
void Tween::Kill(bool complete) { TweenSystem::Get().Kill(id_, complete); }
bool Tween::IsActive() const { return TweenSystem::Get().IsActive(id_); }
float Tween::Duration() const { return TweenSystem::Get().Duration(id_); }
float Tween::Elapsed() const { return TweenSystem::Get().Elapsed(id_); }

Sequence& Sequence::Insert(float at, const Tween& tween) {
    // A finished or killed child is refused without a warning, as IsActive is false for it.
    if (!TweenSystem::Get().Insert(id_, at, tween.id()) && tween.IsActive())
        Log::Warning("A tween that already runs or belongs to a sequence cannot join another sequence");
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    TweenSystem& system = TweenSystem::Get();
    const float at = system.SequenceCursor(id_);
    Insert(at, tween);
    // Insert has already moved the end, so this only records the part's start for Join. After
    // parts of 1 and 2 seconds the end is 3 and the last start 1.
    system.SetSequenceCursor(id_, system.SequenceCursor(id_), at);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    TweenSystem& system = TweenSystem::Get();
    // The last start stays as it is, so several joins in a row share it.
    const float at = system.SequenceLastStart(id_);
    Insert(at, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenSystem& system = TweenSystem::Get();
    const float at = system.SequenceCursor(id_);
    // The interval counts as the last part: a Join after it starts where the pause began.
    system.SetSequenceCursor(id_, at + (seconds > 0 ? seconds : 0), at);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    TweenSystem& system = TweenSystem::Get();
    // With no length and no driver, this part completes once the timeline reaches it, which runs
    // `fn`.
    const TweenId call = system.Create(nullptr, 0, {});
    system.SetOnComplete(call, std::move(fn));
    const float at = system.SequenceCursor(id_);
    system.Insert(id_, at, call);
    return *this;
}

}  // namespace engine
