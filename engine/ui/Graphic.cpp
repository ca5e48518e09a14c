/*
 * Registers the component and its two stored fields, colour and raycast flag; the tint laid over
 * them is not among these.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_COMPONENT(Graphic, 0);

void Graphic::Reflect(TypeBuilder<Graphic>& type) {
    DeclareFields(type, Field("color", &Graphic::color), Field("raycastTarget", &Graphic::raycastTarget));
}

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

}  // namespace engine
