#pragma once

#include "engine/core/Component.h"

// A path marker for agents; it moves nothing.
class AIPath : public engine::Component {};
