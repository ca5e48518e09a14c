#pragma once

#include "engine/ui/TextGraphic.h"

namespace engine {

// The UI toolkit's own text label.
class Text : public TextGraphic {
public:
    static void Reflect(TypeBuilder<Text>& type);
};

}  // namespace engine
