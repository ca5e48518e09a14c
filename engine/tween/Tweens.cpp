/*
 * Builds the ready-made tweens by pairing a getter and a setter with an end value and handing them
 * to TweenSystem as a driver. Most go through MakeBetween, whose Between driver reads the start in
 * Begin and writes the blended value in Apply; LocalRotateBy and Value bring drivers of their own.
 * The object animated is also passed as the target, so the system drops the tween once that object
 * is gone, before its captured reference is used again. The remaining functions forward to the
 * system.
 */
#include "engine/tween/Tweens.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// A tween moved by the driver, held in place: making it allocates nothing beyond what a caller's own
// callables hold.
template <class D>
Tween Make(const Object* target, float duration, D driver) {
    // TweenDriver stores the driver inside itself and checks its size at compile time, so a driver
    // with larger captures may fail to build until kSize grows.
    return Tween(TweenSystem::Get().Create(target, duration, TweenDriver(std::move(driver))));
}

// Moves a value from its start, read when the tween starts, to a fixed end value.
template <class T, class Get, class Set, class Lerp>
struct Between {
    // Between has no Rewind, so `from` keeps the value read by the first Begin and each loop
    // starts there, even though the property stands at the end value by then.
    Get get;
    Set set;
    T to;
    Lerp lerp;
    T from{};
    void Begin() { from = get(); }
    void Apply(float k) { set(lerp(from, to, k)); }
};

// T is named by the caller and fixes the type of both ends; the other types are deduced from the
// arguments.
template <class T, class Get, class Set, class Lerp>
Tween MakeBetween(const Object* target, Get get, Set set, T to, float duration, Lerp lerp) {
    return Make(target, duration, Between<T, Get, Set, Lerp>{std::move(get), std::move(set), to, lerp});
}

// The blends do not clamp k, so a curve that overshoots carries the value past its end: from 0 to
// 10, a k of 1.1 gives 11.
Vec3 LerpVec(Vec3 a, Vec3 b, float k) { return a + (b - a) * k; }
float LerpFloat(float a, float b, float k) { return a + (b - a) * k; }
Vec4 LerpVec4(Vec4 a, Vec4 b, float k) { return a + (b - a) * k; }
Quat SlerpQuat(Quat a, Quat b, float k) { return math::Slerp(a, b, k); }

Tween MoveAxis(Transform& t, int axis, float to, float duration, bool local) {
    return MakeBetween<float>(
        &t, [&t, axis, local] { return (local ? t.localPosition() : t.position())[axis]; },
        [&t, axis, local](float v) {
            // The whole position is read afresh on each step and one component replaced, so tweens
            // on other axes of the same Transform can run alongside this one.
            Vec3 p = local ? t.localPosition() : t.position();
            p[axis] = v;
            local ? t.SetLocalPosition(p) : t.SetPosition(p);
        },
        to, duration, LerpFloat);
}

}  // namespace

Tween Tweens::Move(Transform& t, Vec3 to, float duration) {
    // Capturing the reference parameter binds to the Transform itself, not to this call's
    // argument, so the functions can outlive the call.
    return MakeBetween<Vec3>(&t, [&t] { return t.position(); }, [&t](Vec3 p) { t.SetPosition(p); }, to, duration, LerpVec);
}
Tween Tweens::MoveX(Transform& t, float to, float duration) { return MoveAxis(t, 0, to, duration, false); }
Tween Tweens::MoveY(Transform& t, float to, float duration) { return MoveAxis(t, 1, to, duration, false); }
Tween Tweens::MoveZ(Transform& t, float to, float duration) { return MoveAxis(t, 2, to, duration, false); }
Tween Tweens::LocalMove(Transform& t, Vec3 to, float duration) {
    return MakeBetween<Vec3>(&t, [&t] { return t.localPosition(); }, [&t](Vec3 p) { t.SetLocalPosition(p); }, to,
                             duration, LerpVec);
}
Tween Tweens::LocalMoveX(Transform& t, float to, float duration) { return MoveAxis(t, 0, to, duration, true); }
Tween Tweens::LocalMoveY(Transform& t, float to, float duration) { return MoveAxis(t, 1, to, duration, true); }

Tween Tweens::Scale(Transform& t, Vec3 to, float duration) {
    return MakeBetween<Vec3>(&t, [&t] { return t.localScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); }, to, duration,
                             LerpVec);
}

Tween Tweens::Rotate(Transform& t, Vec3 eulerDegrees, float duration) {
    // The angles become a single orientation, which holds no count of turns: 450 degrees about one
    // axis ends where 90 does. Use LocalRotateBy for whole turns.
    return MakeBetween<Quat>(&t, [&t] { return t.rotation(); }, [&t](Quat q) { t.SetRotation(q); },
                             math::Euler(eulerDegrees), duration, SlerpQuat);
}

Tween Tweens::LocalRotate(Transform& t, Vec3 eulerDegrees, float duration) {
    return MakeBetween<Quat>(&t, [&t] { return t.localRotation(); }, [&t](Quat q) { t.SetLocalRotation(q); },
                             math::Euler(eulerDegrees), duration, SlerpQuat);
}

Tween Tweens::LocalRotateBy(Transform& t, Vec3 axis, float degrees, float duration) {
    // Applies only what changed since the last step, so other rotations of the object are kept.
    struct TurnBy {
        Transform* t;
        Vec3 axis;
        float degrees;
        float applied = 0;
        void Begin() { applied = 0; }
        // The last loop ended with `applied` at the full angle. Without this reset, a 90 degree
        // turn at k 0.25 in the next loop would step by 22.5 - 90, or -67.5, instead of 22.5.
        void Rewind() { applied = 0; }
        void Apply(float k) {
            // For 90 degrees, k going from 0.5 to 0.75 gives 67.5 - 45, a step of 22.5. When a
            // curve falls back after overshooting, the step is negative and turns the object back.
            const float step = degrees * k - applied;
            applied = degrees * k;
            // Multiplying on the right turns about the object's own axis as it stands now, not the
            // parent's.
            t->SetLocalRotation(t->localRotation() * math::AngleAxis(step, axis));
        }
    };
    return Make(&t, duration, TurnBy{&t, math::Normalized(axis), degrees});
}

Tween Tweens::Fade(Graphic& graphic, float alpha, float duration) {
    return MakeBetween<float>(
        &graphic, [&graphic] { return graphic.alpha(); }, [&graphic](float a) { graphic.SetAlpha(a); }, alpha, duration,
        LerpFloat);
}

Tween Tweens::Fade(CanvasGroup& group, float alpha, float duration) {
    return MakeBetween<float>(&group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha,
                              duration, LerpFloat);
}

Tween Tweens::Color(Graphic& graphic, Vec4 color, float duration) {
    return MakeBetween<Vec4>(
        &graphic, [&graphic] { return graphic.color; }, [&graphic](Vec4 c) { graphic.SetColor(c); }, color, duration,
        LerpVec4);
}

Tween Tweens::To(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration) {
    // A null `target` is allowed, but then no object's destruction ends the tween and Kill by
    // target cannot find it, so whatever the functions use must outlive it. Both must be set, as
    // calling an empty std::function throws.
    return MakeBetween<float>(target, std::move(get), std::move(set), to, duration, LerpFloat);
}

Tween Tweens::To(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                 float duration) {
    return MakeBetween<Vec3>(target, std::move(get), std::move(set), to, duration, LerpVec);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    // Without a Begin, the start is the one given here and not read later: from 10 to 20, a k of
    // 0.25 reports 12.5.
    struct Report {
        float from;
        float to;
        std::function<void(float)> onValue;
        void Apply(float k) { onValue(from + (to - from) * k); }
    };
    return Make(nullptr, duration, Report{from, to, std::move(onValue)});
}

// A new sequence has no length, and one still empty at its first step ends there, so add its parts
// in the frame that makes it.
Sequence Tweens::NewSequence() { return Sequence(TweenSystem::Get().CreateSequence()); }

int Tweens::Kill(const Object& target, bool complete) { return TweenSystem::Get().KillTarget(target, complete); }
void Tweens::KillAll(bool complete) { TweenSystem::Get().KillAll(complete); }
int Tweens::ActiveCount() { return TweenSystem::Get().ActiveCount(); }
void Tweens::SetDefaultEase(Ease ease) { TweenSystem::Get().SetDefaultEase(ease); }
Ease Tweens::defaultEase() { return TweenSystem::Get().defaultEase(); }

}  // namespace engine
