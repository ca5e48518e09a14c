#pragma once

#include "engine/ui/TextGraphic.h"

namespace engine {

// The UI toolkit's own text label.
class Text : public TextGraphic {};

}  // namespace engine
