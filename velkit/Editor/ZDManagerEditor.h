#pragma once

#include "engine/core/Component.h"

// The hub's companion in the editor's edit mode; in the game it does nothing. It sits on the hub's object.
class ZDManagerEditor : public engine::Component {};
