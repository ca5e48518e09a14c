#pragma once

#include "game/ZDBehaviour.h"

// Holds the player's kart in a map scene.
class Player : public ZDBehaviour {};
