#pragma once

#include "game/ZDBehaviour.h"

// Base of every screen shown and hidden as a whole: showing activates the screen's object tree, hiding
// deactivates it.
class AMenu : public ZDBehaviour {
public:
    virtual void Display();
    virtual void Hide();
};
