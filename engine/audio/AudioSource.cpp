/*
 * Ties an audio player to the life of its component. Awake copies the reflected data fields into
 * the player, OnEnable adds the component to a shared list and may start the clip, and OnDisable
 * takes it out and stops all sound. The audio system walks that list to keep players at their
 * objects.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_COMPONENT(AudioSource, 0);

std::vector<AudioSource*>& AudioSource::ActiveList() {
    // Never destroyed: components may outlive other statics at exit.
    static auto* list = new std::vector<AudioSource*>();
    return *list;
}

// Erasing here keeps a dangling pointer out of the list; it does nothing if OnDisable already
// removed this one.
AudioSource::~AudioSource() { std::erase(ActiveList(), this); }

void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
    DeclareFields(type, Field("clip", &AudioSource::dataClip_), Field("volume", &AudioSource::dataVolume_),
                  Field("pitch", &AudioSource::dataPitch_), Field("loop", &AudioSource::dataLoop_),
                  Field("playOnAwake", &AudioSource::playOnAwake), Field("spatialBlend", &AudioSource::dataSpatialBlend_),
                  Field("maxDistance", &AudioSource::dataMaxDistance_));
}

void AudioSource::Awake() {
    // Code that adds the component sets the player itself; these are the player's own defaults then.
    if (dataClip_) player_.SetClip(dataClip_);
    player_.SetVolume(dataVolume_);
    player_.SetPitch(dataPitch_);
    player_.SetLoop(dataLoop_);
    player_.SetSpatialBlend(dataSpatialBlend_);
    player_.SetMaxDistance(dataMaxDistance_);
}

void AudioSource::OnEnable() {
    // The search keeps a source from being listed twice.
    if (std::find(ActiveList().begin(), ActiveList().end(), this) == ActiveList().end()) ActiveList().push_back(this);
    // The position goes in before Play, so the clip does not start from a stale place.
    FollowObject();
    if (playOnAwake && player_.clip()) player_.Play();
}

void AudioSource::OnDisable() {
    std::erase(ActiveList(), this);
    player_.Stop();
}

void AudioSource::FollowObject() { player_.SetPosition(transform().position()); }

void AudioSource::Play() {
    FollowObject();
    player_.Play();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    FollowObject();
    player_.PlayOneShot(std::move(clip), volumeScale);
}

}  // namespace engine
