#include "engine/nav/NavMeshArea.h"

namespace engine {

ENGINE_COMPONENT(NavMeshArea, 0);

}  // namespace engine
