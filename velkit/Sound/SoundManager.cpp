/*
 * Plays named sound effects on reusable players, and music on one looping source. Effect requests
 * become a SoundEffectSetup and go through Play, which checks the switches, finds the clip,
 * honours the replay lock and then reuses or makes a player in _effects. A player takes itself out
 * of that map when destroyed, through the action NewElement gives it. Switches and volumes are
 * read from the hub's data manager at each call, and Awake must have run before a clip can be
 * found.
 */
#include "velkit/Sound/SoundManager.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ObjectTemplate.h"
#include "velkit/Sound/SoundElement.h"
#include "velkit/Sound/SoundResourcesManager.h"
#include "velkit/ZDConfig.h"
#include "velkit/ZDDataManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(SoundManager, -12);

namespace {

ZDDataManager* Data() {
    ZDManager* hub = ZDManager::instance();
    return hub ? hub->dataManager() : nullptr;
}

const ZDConfig* Config() {
    ZDManager* hub = ZDManager::instance();
    return hub ? hub->zdConfig.get() : nullptr;
}

}  // namespace

void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& type) {
    engine::DeclareFields(type, engine::Field("pfSoundElement", &SoundManager::pfSoundElement));
}

void SoundManager::Awake() {
    RequireHub()._soundManager = this;
    engine::GameObject& go = engine::GameObject::Create("SoundResourcesManager", &transform());
    // Its creation step runs at once: the tables are there when this call returns.
    _rc = &go.AddComponent<SoundResourcesManager>();
}

// ---------------------------------------------------------------------------------------------- effects

SoundManager::SoundEffectSetup SoundManager::Setup(float volume, float pitch, bool loop, const std::string& key,
                                                   float delta) {
    SoundEffectSetup setup;
    setup.delta = delta;
    setup.key = key;
    setup.volume = volume;
    setup.pitch = pitch;
    setup.loop = loop;
    return setup;
}

engine::AudioSource* SoundManager::PlayEffect(const std::string& soundName, float volume, const std::string& key,
                                              float delta) {
    return Play(soundName, Setup(volume, 1, false, key, delta));
}

engine::AudioSource* SoundManager::PlayEffect(const std::string& soundName, float volume, float pitch,
                                              const std::string& key, float delta) {
    return Play(soundName, Setup(volume, pitch, false, key, delta));
}

engine::AudioSource* SoundManager::PlayEffect(const std::string& soundName, float volume, float pitch,
                                              engine::GameObject* spacialParent, float spacialMaxDistance, bool loop,
                                              const std::string& key, float delta) {
    SoundEffectSetup setup = Setup(volume, pitch, loop, key, delta);
    if (spacialParent) setup.spacialParent = spacialParent;
    setup.spacialMaxDistance = spacialMaxDistance;
    return Play(soundName, setup);
}

// Returns null when nothing is played: effects switched off, clip unknown, key still locked or
// template unusable. Otherwise it returns the pooled player, which the next play under the same
// key will use again.
engine::AudioSource* SoundManager::Play(const std::string& soundName, const SoundEffectSetup& setup) {
    // Drops entries whose element or audio source is gone. The steps below dereference both
    // without a test, so this must come first.
    std::erase_if(_effects, [](const auto& entry) { return !entry.second || !entry.second->audioSource; });
    if (!EffectsAllowed()) return nullptr;
    std::shared_ptr<const engine::AudioClip> clip = GetEffectAudioClip(soundName);
    if (!clip) {
        engine::Log::Error("[SOUNDMANAGER] EFFECT NOT FOUND " + soundName);
        return nullptr;
    }
    // Joined without a separator: "Coin" with key "A" is pooled as "CoinA". The calls that pause,
    // stop or fetch an effect look for this whole string, so a keyed effect needs name and key
    // together there.
    const std::string poolKey = soundName + setup.key;
    const double now = engine::Time::timeAsDouble();
    auto it = _effects.find(poolKey);
    // A play at 10.00 with delta 0.03 sets the lock to about 10.03: a request at 10.02 is refused,
    // one at 10.04 passes. The comparison is strict, so a delta of 0 lets even a second play at
    // the same time through.
    if (it != _effects.end() && now < it->second->time) return nullptr;

    SoundElement* element = it != _effects.end() ? it->second.Get() : NewElement(soundName, poolKey);
    if (!element) return nullptr;
    // The lock is set only now, so a request that failed earlier for want of a clip or player does
    // not block the next one.
    element->time = now + setup.delta;
    engine::AudioSource& player = *element->audioSource;
    // The stored volume scales the requested one: 0.5 at a stored 0.8 plays at 0.4.
    player.SetVolume(setup.volume * GetEffectsVolume());
    player.SetPitch(setup.pitch);
    if (engine::GameObject* parent = setup.spacialParent.Get()) {
        element->transform().SetParent(&parent->transform(), false);
        element->transform().SetLocalPosition(engine::Vec3(0.0f));
        player.SetMaxDistance(setup.spacialMaxDistance);
        player.SetSpatialBlend(1);
        player.SetRolloffMode(engine::AudioPlayer::RolloffMode::Custom);
    }
    // A loop sets the player's clip and loop flag, and PauseEffect and UnPauseEffect accept an
    // effect by that flag. A one-shot hands the clip over for this play alone.
    if (setup.loop) {
        player.SetClip(clip);
        player.SetLoop(true);
        player.Play();
    } else {
        player.PlayOneShot(clip);
    }
    return &player;
}

SoundElement* SoundManager::NewElement(const std::string& soundName, const std::string& poolKey) {
    engine::GameObject* go = nullptr;
    if (pfSoundElement) go = pfSoundElement->Instantiate(&transform());
    SoundElement* element = go ? go->GetComponent<SoundElement>() : nullptr;
    if (!element || !element->audioSource) {
        engine::Log::Error("[SOUNDMANAGER] the effect player template has no SoundElement with an audio source");
        // Removes the unusable copy, or each retry would leave another one under the manager.
        if (go) engine::Destroy(*go);
        return nullptr;
    }
    go->SetName("AudioSourceEffects-" + soundName);
    // A checked reference instead of a raw pointer: if the manager is gone when the element is
    // destroyed, the action does nothing. The key is captured by value because the caller's string
    // no longer exists by then.
    engine::Ref<SoundManager> self(this);
    element->onDestroyAction += [self, poolKey] {
        if (SoundManager* manager = self.Get()) manager->_effects.erase(poolKey);
    };
    _effects[poolKey] = element;
    return element;
}

// Takes the full pool key. An unknown one is ignored silently, while a pooled effect that is not
// looping is logged as an error.
void SoundManager::PauseEffect(const std::string& soundName) {
    auto it = _effects.find(soundName);
    if (it == _effects.end()) return;
    engine::AudioSource* player = it->second ? it->second->audioSource.Get() : nullptr;
    if (player && player->loop())
        player->Pause();
    else
        engine::Log::Error("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING " + soundName);
}

void SoundManager::UnPauseEffect(const std::string& soundName) {
    auto it = _effects.find(soundName);
    if (it == _effects.end()) return;
    engine::AudioSource* player = it->second ? it->second->audioSource.Get() : nullptr;
    if (player && player->loop())
        player->UnPause();
    else
        engine::Log::Error("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING " + soundName);
}

// Does not require a loop, and an unknown key is logged by GetEffectAudioSource. The player stays
// in the pool for the next play.
void SoundManager::StopEffect(const std::string& soundName) {
    if (engine::AudioSource* player = GetEffectAudioSource(soundName)) player->Stop();
}

engine::AudioSource* SoundManager::GetEffectAudioSource(const std::string& soundName) {
    auto it = _effects.find(soundName);
    if (it != _effects.end() && it->second && it->second->audioSource) return it->second->audioSource.Get();
    engine::Log::Error("[SOUNDMANAGER] EFFECT NOT FOUND " + soundName);
    return nullptr;
}

std::shared_ptr<const engine::AudioClip> SoundManager::GetEffectAudioClip(const std::string& soundName) const {
    const SoundResourcesManager* rc = _rc.Get();
    if (!rc) return nullptr;
    auto it = rc->effects.find(soundName);
    return it != rc->effects.end() ? it->second : nullptr;
}

std::shared_ptr<const engine::AudioClip> SoundManager::GetMusicAudioClip(const std::string& soundName) const {
    const SoundResourcesManager* rc = _rc.Get();
    if (!rc) return nullptr;
    auto it = rc->musics.find(soundName);
    return it != rc->musics.end() ? it->second : nullptr;
}

// ---------------------------------------------------------------------------------------------- switches

bool SoundManager::AreEffectsEnabled() const {
    const ZDDataManager* data = Data();
    return data && data->GetSoundEffect();
}

float SoundManager::GetEffectsVolume() const {
    const ZDDataManager* data = Data();
    return data ? data->GetSoundEffectVolume() : 0.0f;
}

void SoundManager::EnableEffects(bool enable) {
    if (ZDDataManager* data = Data()) data->SetSoundEffect(enable);
}

void SoundManager::SetEffectsVolume(float volume) {
    if (ZDDataManager* data = Data()) data->SetSoundEffectVolume(volume);
}

void SoundManager::ToggleEffects() {
    if (ZDDataManager* data = Data()) data->ToggleSoundEffect();
}

// Every condition must hold, and a hub without a configuration or data manager counts as a
// refusal. At volume 0 Play therefore stops early, without making a player or setting a lock.
bool SoundManager::EffectsAllowed() const {
    const ZDConfig* config = Config();
    return config && config->SoundEffect && AreEffectsEnabled() && GetEffectsVolume() > 0;
}

bool SoundManager::MusicAllowed() const {
    const ZDConfig* config = Config();
    return config && config->SoundMusic && IsMusicEnabled() && GetMusicVolume() > 0;
}

bool SoundManager::IsMusicEnabled() const {
    const ZDDataManager* data = Data();
    return data && data->GetSoundMusic();
}

float SoundManager::GetMusicVolume() const {
    const ZDDataManager* data = Data();
    return data ? data->GetSoundMusicVolume() : 0.0f;
}

void SoundManager::EnableMusic(bool enable) {
    if (ZDDataManager* data = Data()) data->SetSoundMusic(enable);
}

void SoundManager::SetMusicVolume(float volume) {
    if (ZDDataManager* data = Data()) data->SetSoundMusicVolume(volume);
    if (engine::AudioSource* music = GetMusicAudiosource()) music->SetVolume(volume);
}

void SoundManager::ToggleMusic() {
    if (ZDDataManager* data = Data()) data->ToggleSoundMusic();
    // Must follow the toggle, because the check reads the stored switch back.
    CheckStartStopMusic();
}

// ---------------------------------------------------------------------------------------------- music

void SoundManager::PlayMusic(const std::string& musicName, float volume) {
    // A refused request returns before anything is touched, so no player is made and music already
    // present goes on as it was.
    if (!MusicAllowed()) return;
    if (!_audioSourceMusics) {
        engine::GameObject& go = engine::GameObject::Create("AudioSourceMusics", &transform());
        engine::AudioSource& source = go.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.SetLoop(true);
        _audioSourceMusics = &source;
    }
    std::shared_ptr<const engine::AudioClip> clip = GetMusicAudioClip(musicName);
    // An unknown name leaves the current clip and playback as they were.
    if (!clip) {
        engine::Log::Error("[SOUNDMANAGER] MUSIC NOT FOUND " + musicName);
        return;
    }
    engine::AudioSource& player = *_audioSourceMusics;
    player.SetClip(clip);
    player.SetVolume(volume);
    player.Play();
}

engine::AudioSource* SoundManager::GetMusicAudiosource() const {
    return _audioSourceMusics.Get();
}

void SoundManager::PauseMusic() {
    if (engine::AudioSource* music = GetMusicAudiosource()) music->Pause();
}

void SoundManager::UnPauseMusic() {
    engine::AudioSource* music = GetMusicAudiosource();
    // Pausing is unconditional, but resuming asks the switches again, since they may have been
    // turned off meanwhile.
    if (music && MusicAllowed()) music->UnPause();
}

void SoundManager::StopMusic() {
    // Takes the clip away but keeps the player, which PlayMusic fills again later.
    if (engine::AudioSource* music = GetMusicAudiosource()) music->SetClip(nullptr);
}

// Pauses or resumes the existing player to match the stored switch. With no player made yet it
// does nothing, so it cannot begin music that PlayMusic never started.
void SoundManager::CheckStartStopMusic() {
    engine::AudioSource* music = GetMusicAudiosource();
    if (!music) return;
    if (IsMusicEnabled())
        music->UnPause();
    else
        music->Pause();
}
