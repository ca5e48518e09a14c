#pragma once

namespace engine {
class ObjectTemplate;
}
class ZDBehaviour;

// What the thrown items share: colliders that switch on a moment after the throw, so an item does not
// react to the kart that throws it, and the puff left where an item does its work.
class ThrownItem {
public:
    // Seconds from an item's start to its colliders switching on.
    static constexpr float kArmingDelay = 0.2f;

    // Enables the collider of the item's object and the one of its first child.
    static void Enable(ZDBehaviour& item);
    // Makes `fxPuff` at the item's position and rotation under the race map's object (or at the root of
    // the active scene outside a race).
    static void Puff(ZDBehaviour& item, const engine::ObjectTemplate* fxPuff);
};
