#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

// Particles thrown from the object (a boost flame, a puff, an explosion), stepped after the frame's
// movement with game time.
class ParticleEmitter : public Component {
public:
    ParticleEmitter() = default;
    ~ParticleEmitter() override;

    bool playOnAwake = false;
    // A one-off effect left in the scene (an explosion): its object goes once its last particle has.
    bool destroyWhenDone = false;

    const ParticleSettings& settings() const { return system_.settings(); }
    void SetSettings(const ParticleSettings& settings) { system_.SetSettings(settings); }
    void Play();
    // Plays as a new emitter of the same settings would: what is left of an earlier play goes first, the
    // particles come out the same as at its first play, and they are drawn after those of the emitters
    // already there.
    void Replay();
    void Stop(bool clear = false) { system_.Stop(clear); }
    void Emit(int count);
    bool isPlaying() const { return system_.isEmitting(); }
    bool isAlive() const { return system_.isAlive(); }
    const ParticleSystem& system() const { return system_; }

    static const std::vector<ParticleEmitter*>& Active() { return ActiveList(); }

    void Awake() override;
    static void Reflect(TypeBuilder<ParticleEmitter>& type);
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static std::vector<ParticleEmitter*>& ActiveList();
    void FollowObject();

    // Its room is made when it wakes, at the size of its settings by then.
    ParticleSystem system_{ParticleSystem::NoRoomYet{}};
    // Scene data picks one of the settings' presets ("Boost", "Puff", "Explosion", "Hit").
    std::string preset_;
    // In the list of active emitters (an emitter enabled in a row of many finds it so without searching the list).
    bool listed_ = false;
};

}  // namespace engine
