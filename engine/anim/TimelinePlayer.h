#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/JsonFields.h"

namespace engine {

class AnimationClip;
class GameObject;

// Plays a cinematic of a fixed duration in game time: objects switched on for a stretch of it (cameras,
// props) and clips played on objects from a point of it. With `playOnAwake` it plays from the scene's
// start. It stops at its end or on Stop, and then tells `stopped`; a stretch's object is switched off again.
class TimelinePlayer : public Component {
public:
    static void Reflect(TypeBuilder<TimelinePlayer>& type);

    struct ActivationTrack {
        Ref<GameObject> target;
        float start = 0.0f;
        float end = 0.0f;
        static constexpr auto Fields() {
            return std::make_tuple(Field("target", &ActivationTrack::target), Field("start", &ActivationTrack::start),
                                   Field("end", &ActivationTrack::end));
        }
    };
    struct AnimationTrack {
        Ref<GameObject> target;
        const AnimationClip* clip = nullptr;
        float start = 0.0f;
        static constexpr auto Fields() {
            return std::make_tuple(Field("target", &AnimationTrack::target), Field("clip", &AnimationTrack::clip),
                                   Field("start", &AnimationTrack::start));
        }
    };

    float duration = 0.0f;
    bool playOnAwake = true;
    std::vector<ActivationTrack> activations;
    std::vector<AnimationTrack> animations;
    Event<TimelinePlayer&> stopped;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }

    void Start() override;
    void Update() override;
    void Step(float dt);

private:
    void Apply(float from, float to, bool first);
    bool playing_ = false;
    bool entered_ = false;
    float time_ = 0.0f;
};

}  // namespace engine
