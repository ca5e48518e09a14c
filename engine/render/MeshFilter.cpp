#include "engine/render/MeshFilter.h"

namespace engine {

ENGINE_COMPONENT(MeshFilter, 0);

}  // namespace engine
