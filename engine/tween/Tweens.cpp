#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// A tween between a start value read at its start and a fixed end value.
template <class T, class Lerp>
Tween Between(const Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration,
              Lerp lerp) {
    auto from = std::make_shared<T>();
    TweenSystem::Driver driver;
    driver.begin = [from, get] { *from = get(); };
    driver.apply = [from, set, to, lerp](float k) { set(lerp(*from, to, k)); };
    return Tween(TweenSystem::Get().Create(target, duration, std::move(driver)));
}

Vec3 LerpVec(Vec3 a, Vec3 b, float k) { return a + (b - a) * k; }
float LerpFloat(float a, float b, float k) { return a + (b - a) * k; }

Tween MoveAxis(Transform& t, int axis, float to, float duration, bool local) {
    return Between<float>(
        &t, [&t, axis, local] { return (local ? t.localPosition() : t.position())[axis]; },
        [&t, axis, local](float v) {
            Vec3 p = local ? t.localPosition() : t.position();
            p[axis] = v;
            local ? t.SetLocalPosition(p) : t.SetPosition(p);
        },
        to, duration, LerpFloat);
}

}  // namespace

Tween Tweens::Move(Transform& t, Vec3 to, float duration) {
    return Between<Vec3>(&t, [&t] { return t.position(); }, [&t](Vec3 p) { t.SetPosition(p); }, to, duration, LerpVec);
}
Tween Tweens::MoveX(Transform& t, float to, float duration) { return MoveAxis(t, 0, to, duration, false); }
Tween Tweens::MoveY(Transform& t, float to, float duration) { return MoveAxis(t, 1, to, duration, false); }
Tween Tweens::MoveZ(Transform& t, float to, float duration) { return MoveAxis(t, 2, to, duration, false); }
Tween Tweens::LocalMove(Transform& t, Vec3 to, float duration) {
    return Between<Vec3>(&t, [&t] { return t.localPosition(); }, [&t](Vec3 p) { t.SetLocalPosition(p); }, to,
                         duration, LerpVec);
}
Tween Tweens::LocalMoveX(Transform& t, float to, float duration) { return MoveAxis(t, 0, to, duration, true); }
Tween Tweens::LocalMoveY(Transform& t, float to, float duration) { return MoveAxis(t, 1, to, duration, true); }

Tween Tweens::Scale(Transform& t, Vec3 to, float duration) {
    return Between<Vec3>(&t, [&t] { return t.localScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); }, to, duration,
                         LerpVec);
}

Tween Tweens::Rotate(Transform& t, Vec3 eulerDegrees, float duration) {
    return Between<Quat>(&t, [&t] { return t.rotation(); }, [&t](Quat q) { t.SetRotation(q); },
                         math::Euler(eulerDegrees), duration, [](Quat a, Quat b, float k) { return math::Slerp(a, b, k); });
}

Tween Tweens::LocalRotate(Transform& t, Vec3 eulerDegrees, float duration) {
    return Between<Quat>(&t, [&t] { return t.localRotation(); }, [&t](Quat q) { t.SetLocalRotation(q); },
                         math::Euler(eulerDegrees), duration, [](Quat a, Quat b, float k) { return math::Slerp(a, b, k); });
}

Tween Tweens::LocalRotateBy(Transform& t, Vec3 axis, float degrees, float duration) {
    // Applies only what changed since the last step, so other rotations of the object are kept.
    auto applied = std::make_shared<float>(0.0f);
    const Vec3 unitAxis = math::Normalized(axis);
    TweenSystem::Driver driver;
    driver.begin = [applied] { *applied = 0; };
    driver.rewind = [applied] { *applied = 0; };
    driver.apply = [&t, applied, unitAxis, degrees](float k) {
        const float step = degrees * k - *applied;
        *applied = degrees * k;
        t.SetLocalRotation(t.localRotation() * math::AngleAxis(step, unitAxis));
    };
    return Tween(TweenSystem::Get().Create(&t, duration, std::move(driver)));
}

Tween Tweens::Fade(Graphic& graphic, float alpha, float duration) {
    return Between<float>(&graphic, [&graphic] { return graphic.alpha(); }, [&graphic](float a) { graphic.SetAlpha(a); },
                          alpha, duration, LerpFloat);
}

Tween Tweens::Fade(CanvasGroup& group, float alpha, float duration) {
    return Between<float>(&group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha,
                          duration, LerpFloat);
}

Tween Tweens::Color(Graphic& graphic, Vec4 color, float duration) {
    return Between<Vec4>(&graphic, [&graphic] { return graphic.color; }, [&graphic](Vec4 c) { graphic.SetColor(c); },
                         color, duration, [](Vec4 a, Vec4 b, float k) { return a + (b - a) * k; });
}

Tween Tweens::To(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration) {
    return Between<float>(target, std::move(get), std::move(set), to, duration, LerpFloat);
}

Tween Tweens::To(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                 float duration) {
    return Between<Vec3>(target, std::move(get), std::move(set), to, duration, LerpVec);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    TweenSystem::Driver driver;
    driver.apply = [from, to, onValue = std::move(onValue)](float k) { onValue(from + (to - from) * k); };
    return Tween(TweenSystem::Get().Create(nullptr, duration, std::move(driver)));
}

Sequence Tweens::NewSequence() { return Sequence(TweenSystem::Get().CreateSequence()); }

int Tweens::Kill(const Object& target, bool complete) { return TweenSystem::Get().KillTarget(target, complete); }
void Tweens::KillAll(bool complete) { TweenSystem::Get().KillAll(complete); }
int Tweens::ActiveCount() { return TweenSystem::Get().ActiveCount(); }
void Tweens::SetDefaultEase(Ease ease) { TweenSystem::Get().SetDefaultEase(ease); }
Ease Tweens::defaultEase() { return TweenSystem::Get().defaultEase(); }

}  // namespace engine
