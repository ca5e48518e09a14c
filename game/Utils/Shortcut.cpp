/*
 * Registers the marker component at order 0; it has no code to run.
 */
#include "game/Utils/Shortcut.h"

ENGINE_COMPONENT(Shortcut, 0);
