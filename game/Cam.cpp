#include "game/Cam.h"

ENGINE_COMPONENT(Cam, 0);
