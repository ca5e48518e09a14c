#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Where sound is heard from: the first enabled listener's object. Also the mixer's global pause and volume.
class AudioListener : public Component {
public:
    ~AudioListener() override;

    static AudioListener* main() { return ActiveList().empty() ? nullptr : ActiveList().front(); }
    static bool pause();
    static void SetPause(bool paused);
    static float volume();
    static void SetVolume(float volume);

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<AudioListener*>& ActiveList();
};

}  // namespace engine
