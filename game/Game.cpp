#include "game/Game.h"

ENGINE_COMPONENT(Game, 0);
