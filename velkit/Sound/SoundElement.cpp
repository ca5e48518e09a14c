/*
 * Binds the audio source field to the template data and runs the registered clean-up action on
 * destruction.
 */
#include "velkit/Sound/SoundElement.h"

#include "engine/assets/FieldReader.h"

ENGINE_COMPONENT(SoundElement, 0);

void SoundElement::Reflect(engine::TypeBuilder<SoundElement>& type) {
    engine::DeclareFields(type, engine::Field("audioSource", &SoundElement::audioSource));
}

void SoundElement::OnDestroy() {
    if (onDestroyAction) onDestroyAction();
}
