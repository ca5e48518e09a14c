/*
 * Registers the component and its one flag, which LayoutChildren reads when choosing children.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/assets/FieldReader.h"

namespace engine {

ENGINE_COMPONENT(LayoutElement, 0);

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& type) {
    DeclareFields(type, Field("ignoreLayout", &LayoutElement::ignoreLayout));
}

}  // namespace engine
