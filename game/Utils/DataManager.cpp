#include "game/Utils/DataManager.h"

ENGINE_COMPONENT(DataManager, -1);
