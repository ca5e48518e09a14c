#include "engine/ui/Text.h"

namespace engine {

ENGINE_COMPONENT(Text, 0);

}  // namespace engine
