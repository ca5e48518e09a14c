#include "engine/ui/RectMask.h"

namespace engine {

ENGINE_COMPONENT(RectMask, 0);

}  // namespace engine
