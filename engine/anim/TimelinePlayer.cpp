/*
 * Moves a clock from 0 to duration and applies both kinds of track at each step. Play only resets
 * the clock and its flags; the first Step after it applies time 0 without advancing, and later
 * ones add dt. The step that reaches duration applies the tracks there and then calls Stop.
 */
#include "engine/anim/TimelinePlayer.h"

#include "engine/anim/AnimationClip.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

ENGINE_COMPONENT(TimelinePlayer, 0);

void TimelinePlayer::Reflect(TypeBuilder<TimelinePlayer>& type) {
    DeclareFields(type,
                  Field("duration", &TimelinePlayer::duration),
                  Field("playOnAwake", &TimelinePlayer::playOnAwake),
                  Field("activations", &TimelinePlayer::activations),
                  Field("animations", &TimelinePlayer::animations));
    type.Method("Play", &TimelinePlayer::Play).Method("Stop", &TimelinePlayer::Stop);
}

void TimelinePlayer::Play() {
    playing_ = true;
    entered_ = false;
    time_ = 0;
}

void TimelinePlayer::Stop() {
    if (!playing_) return;
    // Cleared before the calls below, so a Stop made from one of them returns at once.
    playing_ = false;
    for (const ActivationTrack& track : activations)
        if (GameObject* go = track.target.Get()) go->SetActive(false);
    stopped.Invoke(*this);
}

void TimelinePlayer::Start() {
    if (playOnAwake && !playing_) Play();
}

void TimelinePlayer::Update() { Step(Time::deltaTime()); }

void TimelinePlayer::Apply(float from, float to, bool first) {
    for (const ActivationTrack& track : activations)
        if (GameObject* go = track.target.Get()) {
            // The end is exclusive: a track from 2 to 5 is on at 2 and off at 5.
            const bool on = to >= track.start && to < track.end;
            if (go->activeSelf() != on) go->SetActive(on);
        }
    for (const AnimationTrack& track : animations) {
        GameObject* go = track.target.Get();
        if (!go || !track.clip || to < track.start) continue;
        // A step from 1.9 to 2.1 over a start of 2 plays the clip from 0 to 0.1, including events
        // at 0.
        const bool starts = first || from < track.start;
        track.clip->Play(*go, starts ? 0.0f : from - track.start, to - track.start, starts);
    }
}

void TimelinePlayer::Step(float dt) {
    if (!playing_) return;
    const float from = time_;
    const bool first = !entered_;
    if (entered_) time_ += dt;
    entered_ = true;
    if (time_ >= duration) time_ = duration;
    Apply(from, time_, first);
    if (time_ >= duration) Stop();
}

}  // namespace engine
