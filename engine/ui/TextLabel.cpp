#include "engine/ui/TextLabel.h"

namespace engine {

ENGINE_COMPONENT(TextLabel, 0);

}  // namespace engine
