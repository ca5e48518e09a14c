/*
 * Keeps a list of the enabled listeners in the order they were enabled, whose front is the main
 * one, and forwards the global pause and volume to the main mixer.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"

namespace engine {

ENGINE_COMPONENT(AudioListener, 0);

std::vector<AudioListener*>& AudioListener::ActiveList() {
    // Never destroyed: components may outlive other statics at exit.
    static auto* list = new std::vector<AudioListener*>();
    return *list;
}

// Removes itself here too, so the list holds no dangling pointer if OnDisable did not run first.
AudioListener::~AudioListener() { std::erase(ActiveList(), this); }

void AudioListener::OnEnable() {
    // A repeated enable keeps the listener's place instead of adding it twice.
    if (std::find(ActiveList().begin(), ActiveList().end(), this) == ActiveList().end()) ActiveList().push_back(this);
}

void AudioListener::OnDisable() { std::erase(ActiveList(), this); }

bool AudioListener::pause() { return AudioMixer::Main().paused(); }
void AudioListener::SetPause(bool paused) { AudioMixer::Main().SetPaused(paused); }
float AudioListener::volume() { return AudioMixer::Main().masterVolume(); }
void AudioListener::SetVolume(float volume) { AudioMixer::Main().SetMasterVolume(volume); }

}  // namespace engine
