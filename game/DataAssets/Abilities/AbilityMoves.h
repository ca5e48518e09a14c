#pragma once

namespace engine {
class Rigidbody;
}
class Kart;

// What the ability kinds do to a kart: the driver's power animation, the hop and the cut of the vertical
// velocity.
class AbilityMoves {
public:
    // Fires the driver's "Power" trigger with `animationPower`; -1 means none.
    static void PlayPower(Kart& user, int animationPower);
    // Adds, as velocity changes independent of the mass, the kart's up axis x `jumpHeight` and then its
    // forward axis x `jumpLenght`.
    static void Hop(Kart& kart, float jumpHeight, float jumpLenght);
    // Zeroes the vertical velocity and keeps the two horizontal components.
    static void CancelVerticalVelocity(Kart& kart);
    // The physics body on the kart's root, or null.
    static engine::Rigidbody* Body(Kart& kart);
};
