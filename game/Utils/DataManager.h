#pragma once

#include "game/ZDBehaviour.h"

// The player's progress, in the main scene.
class DataManager : public ZDBehaviour {};
