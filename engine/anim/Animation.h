#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AnimationClip;

// Plays clips by name on its object, one at a time (the legacy way, without parameters): with
// `playAutomatically` the default clip starts at the object's start.
class Animation : public Component {
public:
    static void Reflect(TypeBuilder<Animation>& type);

    const AnimationClip* clip = nullptr;  // the default clip
    bool playAutomatically = true;

    // Adds a clip under a name (replacing one of that name).
    void AddClip(const AnimationClip& clip, std::string name);
    int clipCount() const { return static_cast<int>(clips_.size()); }
    // Plays the default clip, or the named one, from its start; false when there is none.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const;
    float time() const { return time_; }

    void Start() override;
    void Update() override;
    void Step(float dt);

private:
    struct Entry {
        std::string name;
        const AnimationClip* clip;
    };
    std::vector<Entry> clips_;
    const AnimationClip* playing_ = nullptr;
    std::string playingName_;
    float time_ = 0.0f;
    bool entered_ = false;
};

}  // namespace engine
