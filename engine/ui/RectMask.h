#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the drawing of its object's descendants to its rectangle, and ignores pointer input on them
// outside it (the viewport of a scroll view).
class RectMask : public Component {};

}  // namespace engine
