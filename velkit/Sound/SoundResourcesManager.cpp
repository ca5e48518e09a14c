#include "velkit/Sound/SoundResourcesManager.h"

#include "engine/assets/Resources.h"
#include "velkit/Abstracts/AResourcesManager.h"

ENGINE_COMPONENT(SoundResourcesManager, -15);

namespace {

// The players share the clips they sound. A clip straight in the folder is shared with the resource
// tree; one in a subfolder is held without ownership: loaded assets live for the run either way.
std::map<std::string, std::shared_ptr<const engine::AudioClip>> LoadClips(const std::string& folder) {
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> clips;
    for (const auto& [name, clip] : AResourcesManager::LoadDictionary<engine::AudioClip>(folder)) {
        std::shared_ptr<const engine::AudioClip> shared = engine::Resources::LoadShared<engine::AudioClip>(folder + "/" + name);
        if (shared.get() != clip) shared = std::shared_ptr<const engine::AudioClip>(std::shared_ptr<const void>(), clip);
        clips[name] = std::move(shared);
    }
    return clips;
}

}  // namespace

void SoundResourcesManager::Awake() {
    effects = LoadClips(EFFECTS_PATH);
    musics = LoadClips(MUSICS_PATH);
}
