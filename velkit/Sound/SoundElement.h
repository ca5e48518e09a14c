#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

// One pooled effect player of the sound manager.
class SoundElement : public engine::Component {
public:
    // Set in the template.
    engine::Ref<engine::AudioSource> audioSource;
    // A replay under this element's pool key is refused while the game time is below it.
    double time = 0;
    // Run when the element is destroyed.
    engine::Action<> onDestroyAction;

    static void Reflect(engine::TypeBuilder<SoundElement>& type);

protected:
    void OnDestroy() override;
};
