/*
 * Starts audio from a startup hook and feeds the output in each late update. Positions are copied
 * to the players and the mixer before the output runs, so the sound matches the current frame. The
 * started flag makes a second Start do nothing and stops updates after shutdown.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

const bool registered [[maybe_unused]] = Application::AddStartupHook(kStartupBeforeScene - 10, "audio", [] {
    if (!AudioSystem::Get().started()) AudioSystem::Get().Start(Application::isHeadless());
});

}  // namespace

AudioSystem& AudioSystem::Get() {
    static AudioSystem system;
    return system;
}

AudioSystem::AudioSystem() : output_(AudioMixer::Main()) {}

void AudioSystem::Start(bool headless) {
    if (started_) return;
    started_ = true;
    // Headless runs leave the output closed but still update it.
    if (!headless) output_.Open();
}

void AudioSystem::OnShutdown() {
    output_.Close();
    started_ = false;
}

void AudioSystem::OnLateUpdate(const FrameDelta& delta) {
    if (!started_) return;
    for (AudioSource* source : AudioSource::Active()) source->FollowObject();
    // With no main listener, the mixer gets no new pose this frame.
    if (const AudioListener* listener = AudioListener::main())
        AudioMixer::Main().SetListener(listener->transform().position(), listener->transform().rotation());
    output_.Update(delta.real);
}

}  // namespace engine
