#pragma once

#include <string>

#include "game/ZDBehaviour.h"

// Base of the race's game modes.
class AGameMode : public ZDBehaviour {
public:
    // Prepares the mode on the loaded map for the kart `kartName`, starting at spawn point `place`.
    virtual void InitGameMode(const std::string& kartName, int place) = 0;
};
