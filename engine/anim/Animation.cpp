/*
 * Keeps a list of named clips and plays one at a time on its object. Play only records the clip
 * and rewinds the clock; Step, called from Update, advances the time and hands the interval passed
 * to the clip, which fires events and poses the object.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationClip.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/Time.h"

namespace engine {

ENGINE_COMPONENT(Animation, 0);

void Animation::Reflect(TypeBuilder<Animation>& type) {
    DeclareFields(type,
                  Field("clip", &Animation::clip),
                  Field("playAutomatically", &Animation::playAutomatically));
    // Scene data (a button's click, an animation event) may start and stop the default clip.
    type.info().methods["Play"] = [](Component& c) { static_cast<Animation&>(c).Play(); };
    type.Method("Stop", &Animation::Stop);
}

void Animation::AddClip(const AnimationClip& c, std::string name) {
    for (Entry& e : clips_)
        if (e.name == name) {
            // Only the pointer is kept, so the clip must outlive this entry. A clip already
            // playing carries on until the next Play.
            e.clip = &c;
            return;
        }
    clips_.push_back({std::move(name), &c});
}

bool Animation::Play() {
    // Without a default clip the first added one plays.
    if (!clip) return !clips_.empty() && Play(clips_.front().name);
    playing_ = clip;
    playingName_ = clip->name();
    time_ = 0;
    entered_ = false;
    return true;
}

bool Animation::Play(std::string_view name) {
    for (const Entry& e : clips_)
        if (e.name == name) {
            playing_ = e.clip;
            playingName_ = e.name;
            time_ = 0;
            entered_ = false;
            return true;
        }
    // Added clips take precedence over a default clip of the same name.
    if (clip && clip->name() == name) return Play();
    return false;
}

void Animation::Stop() {
    playing_ = nullptr;
    playingName_.clear();
    time_ = 0;
}

bool Animation::IsPlaying(std::string_view name) const { return playing_ && playingName_ == name; }

void Animation::Start() {
    if (playAutomatically && !playing_) Play();
}

void Animation::Update() { Step(Time::deltaTime()); }

void Animation::Step(float dt) {
    const AnimationClip* c = playing_;
    if (!c) return;
    const float from = time_;
    // The first step stays at time 0 and includes it, so an event at 0 fires. The next, with dt
    // 0.1, covers 0 to 0.1 without 0, so it does not fire twice.
    const bool includeFrom = !entered_;
    if (entered_) time_ += dt;
    entered_ = true;
    c->Play(gameObject(), from, time_, includeFrom);
    // A clip played once ends at its last frame.
    if (playing_ == c && c->wrapMode == AnimationClip::WrapMode::Once && time_ >= c->length) Stop();
}

}  // namespace engine
