#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

// Puts the engine's systems into the runtime's frame, each in its slot of the frame table (Runtime.h), and
// connects the UI to input and rendering. The program calls it once at start-up, as do the test and
// benchmark mains; the systems stay registered across resets and stay idle until they are started or used.
// Layers above the engine declare their own systems (from a static initialiser) to join at the same time.
class FrameSystems {
public:
    using Getter = EngineSystem& (*)();

    static void Register();
    // A system of a layer above the engine, registered by the next (or a past) Register().
    static bool Declare(Getter system);
};

}  // namespace engine
