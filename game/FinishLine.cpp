/*
 * Passes a trigger entry on to the track, but only when it comes from the kart of the shared
 * player.
 */
#include "game/FinishLine.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/Kart/Kart.h"
#include "game/Player/Player.h"
#include "game/Track.h"

ENGINE_COMPONENT(FinishLine, 0);

void FinishLine::OnTriggerEnter(engine::Collider& other) {
    // The kart is looked up through the parents, so a collider on a part of the kart counts too.
    const Kart* kart = other.gameObject().GetComponentInParent<Kart>();
    const Player* shared = player();
    if (!kart || !shared || shared->playerKart.Get() != kart) return;
    if (Track* track = engine::FindObjectOfType<Track>()) track->FinishLineCrossed();
}
