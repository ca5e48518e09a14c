#pragma once

#include "game/ZDBehaviour.h"

// The game state machine of the main scene.
class Game : public ZDBehaviour {};
