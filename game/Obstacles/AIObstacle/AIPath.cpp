/*
 * Registers AIPath with the engine as a component of priority 0.
 */
#include "game/Obstacles/AIObstacle/AIPath.h"

#include "engine/core/TypeRegistry.h"

ENGINE_COMPONENT(AIPath, 0);
