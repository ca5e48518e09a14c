#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "velkit/BaseManager.h"

namespace engine {
class ObjectTemplate;
}
class SoundElement;
class SoundResourcesManager;

// Sound effects by clip name on pooled players (one per clip name and caller key, each with its replay
// lock in game time), and one music player. Obeys the configuration's and the player's switches.
class SoundManager : public BaseManager {
public:
    // One effect request.
    struct SoundEffectSetup {
        float delta = 0.03f;  // replay lock of this name and key after this play, game seconds
        std::string key;      // appended to the clip name to form the pool key
        float volume = 1;     // times the stored effects volume
        float pitch = 1;
        bool loop = false;
        engine::Ref<engine::GameObject> spacialParent;  // when set, the player sounds in 3D from it
        float spacialMaxDistance = 10;
    };

    // The template of one pooled effect player.
    engine::ObjectTemplate* pfSoundElement = nullptr;

    engine::AudioSource* PlayEffect(const std::string& soundName, float volume = 1, const std::string& key = "",
                                    float delta = 0.03f);
    engine::AudioSource* PlayEffect(const std::string& soundName, float volume, float pitch,
                                    const std::string& key = "", float delta = 0.03f);
    // Only a real bool selects this form, so a text key after the pitch never reads as `loop`.
    template <class Loop>
        requires std::same_as<Loop, bool>
    engine::AudioSource* PlayEffect(const std::string& soundName, float volume, float pitch, Loop loop,
                                    const std::string& key = "", float delta = 0.03f) {
        return Play(soundName, Setup(volume, pitch, loop, key, delta));
    }
    engine::AudioSource* PlayEffect(const std::string& soundName, float volume, float pitch,
                                    engine::GameObject* spacialParent, float spacialMaxDistance, bool loop = false,
                                    const std::string& key = "", float delta = 0.03f);

    void PauseEffect(const std::string& soundName);
    void UnPauseEffect(const std::string& soundName);
    void StopEffect(const std::string& soundName);
    engine::AudioSource* GetEffectAudioSource(const std::string& soundName);
    std::shared_ptr<const engine::AudioClip> GetEffectAudioClip(const std::string& soundName) const;
    std::shared_ptr<const engine::AudioClip> GetMusicAudioClip(const std::string& soundName) const;

    bool AreEffectsEnabled() const;
    float GetEffectsVolume() const;
    void EnableEffects(bool enable);
    void SetEffectsVolume(float volume);
    void ToggleEffects();

    void PlayMusic(const std::string& musicName, float volume = 0.5f);
    void PauseMusic();
    void UnPauseMusic();
    void StopMusic();
    engine::AudioSource* GetMusicAudiosource() const;
    void CheckStartStopMusic();
    bool IsMusicEnabled() const;
    float GetMusicVolume() const;
    void EnableMusic(bool enable);
    void SetMusicVolume(float volume);
    void ToggleMusic();

    // The pool, keyed by clip name followed by the caller's key (tests look at it).
    const std::map<std::string, engine::Ref<SoundElement>>& effects() const { return _effects; }

    static void Reflect(engine::TypeBuilder<SoundManager>& type);

protected:
    void Awake() override;

private:
    static SoundEffectSetup Setup(float volume, float pitch, bool loop, const std::string& key, float delta);
    engine::AudioSource* Play(const std::string& soundName, const SoundEffectSetup& setup);
    bool EffectsAllowed() const;
    bool MusicAllowed() const;
    SoundElement* NewElement(const std::string& soundName, const std::string& poolKey);

    // The music player, made by the first accepted music request.
    engine::Ref<engine::AudioSource> _audioSourceMusics;
    std::map<std::string, engine::Ref<SoundElement>> _effects;
    engine::Ref<SoundResourcesManager> _rc;
};
