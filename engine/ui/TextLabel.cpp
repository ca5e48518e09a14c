/*
 * Registers this label component and reflects it as a TextGraphic.
 */
#include "engine/ui/TextLabel.h"

#include "engine/assets/FieldReader.h"

namespace engine {

ENGINE_COMPONENT(TextLabel, 0);

void TextLabel::Reflect(TypeBuilder<TextLabel>& type) {
    type.DerivesFrom<TextGraphic>();
}

}  // namespace engine
