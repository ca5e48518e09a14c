#pragma once

#include <functional>

#include "engine/core/Maths.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Object;
class Transform;

// Makes tweens. Each tween starts on its own (on the next frame, after its delay), eases in-out quad unless
// told otherwise, runs in game time unless told otherwise, and reads its start value when it starts moving.
// A tween's target is the object it animates: killing by target finds it, destroying the target drops it.
class Tweens {
public:
    static Tween Move(Transform& t, Vec3 to, float duration);
    static Tween MoveX(Transform& t, float to, float duration);
    static Tween MoveY(Transform& t, float to, float duration);
    static Tween MoveZ(Transform& t, float to, float duration);
    static Tween LocalMove(Transform& t, Vec3 to, float duration);
    static Tween LocalMoveX(Transform& t, float to, float duration);
    static Tween LocalMoveY(Transform& t, float to, float duration);
    static Tween Scale(Transform& t, Vec3 to, float duration);
    static Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vec3(to), duration); }
    // To a world rotation given as Euler angles (the shortest way).
    static Tween Rotate(Transform& t, Vec3 eulerDegrees, float duration);
    static Tween LocalRotate(Transform& t, Vec3 eulerDegrees, float duration);
    // Adds `degrees` about the local `axis` over the duration, on top of whatever else turns the object
    // (several such tweens add up; looping keeps turning).
    static Tween LocalRotateBy(Transform& t, Vec3 axis, float degrees, float duration);

    // The alpha of an image or a text label, or of a whole widget group.
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    static Tween Color(Graphic& graphic, Vec4 color, float duration);

    // A value read and written through the given functions; `target`, when given, is what it belongs to.
    static Tween To(const Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration);
    static Tween To(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                    float duration);
    // A plain float from `from` to `to`, reported to `onValue` on every step.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

    static Sequence NewSequence();

    // Stops every tween of `target`; with `complete` each first jumps to its end and runs its callback.
    static int Kill(const Object& target, bool complete = false);
    static void KillAll(bool complete = false);
    static int ActiveCount();

    // The easing of new tweens (in-out quad unless changed).
    static void SetDefaultEase(Ease ease);
    static Ease defaultEase();
};

}  // namespace engine
