#include "game/Player/Player.h"

ENGINE_COMPONENT(Player, 0);
