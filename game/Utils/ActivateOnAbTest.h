#pragma once

#include <string>

#include "game/ZDBehaviour.h"

// Switches its object on or off at start by the player's A/B sample.
class ActivateOnAbTest : public ZDBehaviour {
public:
    // The sample to test; empty disables the component.
    std::string abTestName;
    // Active when the player is in the sample (true), or when the player is not (false).
    bool enableOnAbActive = false;

    static void Reflect(engine::TypeBuilder<ActivateOnAbTest>& type);

protected:
    void Start() override;
};
