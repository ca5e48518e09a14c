#include "game/Utils/ResourcesManager.h"

ENGINE_COMPONENT(ResourcesManager, -1);
