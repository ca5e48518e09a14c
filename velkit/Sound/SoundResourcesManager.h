#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

// The sound manager's clip tables, loaded once from the resource folders at creation.
class SoundResourcesManager : public engine::Component {
public:
    static inline const std::string EFFECTS_PATH = "Sounds/Effects";
    static inline const std::string MUSICS_PATH = "Sounds/Musics";

    std::map<std::string, std::shared_ptr<const engine::AudioClip>> effects;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> musics;

protected:
    void Awake() override;
};
