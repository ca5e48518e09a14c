#pragma once

#include "game/ZDBehaviour.h"

// A marker: no behaviour beyond the base.
class Shortcut : public ZDBehaviour {};
