/*
 * Registers the label component and reflects it as a TextGraphic.
 */
#include "engine/ui/Text.h"

#include "engine/assets/FieldReader.h"

namespace engine {

ENGINE_COMPONENT(Text, 0);

void Text::Reflect(TypeBuilder<Text>& type) {
    type.DerivesFrom<TextGraphic>();
}

}  // namespace engine
