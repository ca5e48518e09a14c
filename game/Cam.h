#pragma once

#include "game/ZDBehaviour.h"

// The race camera rig of a map scene.
class Cam : public ZDBehaviour {};
