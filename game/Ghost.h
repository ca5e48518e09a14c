#pragma once

#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Animation;
class AnimationClip;
}  // namespace engine

// Turns the kart it is placed on into a see-through copy that only draws: at creation every behaviour of
// the object and its active children goes, with the object's own rigid body and collider, and every
// renderer draws at a quarter opacity. PlayClip replays a recording (a lap) on it.
class Ghost : public ZDBehaviour {
public:
    static constexpr float kOpacity = 0.25f;

    // Plays `clip` once, under the name "clip", on a legacy clip player added to the object.
    void PlayClip(const engine::AnimationClip& clip);
    engine::Animation* ghostAnimation() const;

    static void Reflect(engine::TypeBuilder<Ghost>& type);

protected:
    void Awake() override;

private:
    void VisualsOnly();
    void SetTransparent();

    engine::Ref<engine::Animation> _ghostanimation;
};
