#pragma once

#include "game/ZDBehaviour.h"

// The table of maps and templates, in the main scene.
class ResourcesManager : public ZDBehaviour {};
