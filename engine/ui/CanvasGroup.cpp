#include "engine/ui/CanvasGroup.h"

namespace engine {

ENGINE_COMPONENT(CanvasGroup, 0);

}  // namespace engine
