/*
 * Declares the area type as the component's single reflected field.
 */
#include "engine/nav/NavMeshArea.h"

#include "engine/assets/FieldReader.h"

namespace engine {

ENGINE_COMPONENT(NavMeshArea, 0);

void NavMeshArea::Reflect(TypeBuilder<NavMeshArea>& type) { DeclareFields(type, Field("area", &NavMeshArea::area_)); }

}  // namespace engine
