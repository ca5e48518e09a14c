#pragma once

#include "engine/ui/TextGraphic.h"

namespace engine {

// The text-label library's label, beside the toolkit's Text; the translated texts, the settings window and
// the debug window write these.
class TextLabel : public TextGraphic {
public:
    static void Reflect(TypeBuilder<TextLabel>& type);
};

}  // namespace engine
