/*
 * Catches karts that enter the trigger and brings them back to the track. OnTriggerEnter sorts the
 * hit into the player's kart or a bot. The player goes through a chain of callbacks: fade in,
 * teleport, hold, fade out, control back. A bot has one delayed callback that hands it to a
 * respawn spot. Both paths mark the kart in a static list shared by all zones, and a marked kart
 * is ignored until its mark is taken off.
 */
#include "game/KillZone.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Bots/Bot.h"
#include "game/Bots/BotManager.h"
#include "game/Cam.h"
#include "game/Game.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/Map/Map.h"
#include "game/UI/ScreenFade.h"
#include "game/Player/Player.h"
#include "game/Track.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(KillZone, 0);

namespace {

SoundManager* Sound() {
    ZDManager* hub = ZDManager::instance();
    return hub ? hub->soundManager() : nullptr;
}

}  // namespace

// A function-local static is built on first use and outlives any single zone or scene, so ids can
// remain here after their karts are gone.
std::vector<engine::ObjectId>& KillZone::Respawning() {
    static std::vector<engine::ObjectId> respawning;
    return respawning;
}

bool KillZone::IsRespawning(const engine::GameObject& kart) {
    const auto& list = Respawning();
    return std::find(list.begin(), list.end(), kart.id()) != list.end();
}

void KillZone::SetRespawning(const engine::GameObject& kart, bool respawning) {
    // The kart's own id is erased in both cases, so marking twice leaves one entry and clearing an
    // unmarked kart does nothing.
    auto& list = Respawning();
    // Ids of destroyed karts never come back, so dropping them here keeps the list short.
    std::erase_if(list, [&](engine::ObjectId id) { return id == kart.id() || !engine::ObjectTable::Find(id); });
    if (respawning) list.push_back(kart.id());
}

void KillZone::OnTriggerEnter(engine::Collider& other) {
    // A kart's colliders may sit below its root.
    engine::GameObject& object = other.gameObject();
    if (Kart* kart = object.GetComponentInParent<Kart>()) {
        CarControl* controller = kart->kartController.Get();
        // Enemy karts, and karts without a controller, drop through to the Bot lookup; the
        // player's kart returns even when already marked.
        if (controller && !controller->isEnemy) {
            if (!IsRespawning(kart->gameObject())) RespawnPlayer(*kart);
            return;
        }
    }
    if (Bot* bot = object.GetComponentInParent<Bot>())
        if (!IsRespawning(bot->gameObject())) RespawnBot(*bot);
}

void KillZone::RespawnPlayer(Kart& kart) {
    CarControl* controller = kart.kartController.Get();
    if (SoundManager* sound = Sound()) {
        sound->PlayEffect(controller ? controller->gameObject().name() : kart.gameObject().name(), 1,
                          engine::Random::Range(0.5f, 0.8f), "", 0.03f);
        sound->PlayEffect("Falling", 1, "", 0.03f);
    }
    if (controller) controller->SetEnabled(false);
    Cam* rig = cam();
    // Without a follow target the camera no longer tracks the kart down as it falls.
    if (rig)
        if (engine::VirtualCamera* camera = rig->playerVCamera.Get()) camera->follow = nullptr;
    ScreenFade* fade = engine::FindObjectOfType<ScreenFade>();
    if (!fade) return;
    // Marked before the fade begins, so another trigger hit during the fade cannot start a second
    // chain.
    SetRespawning(kart.gameObject(), true);

    // The callbacks run later, when any of these objects may have been destroyed, so each one is
    // held by Ref and tested again before use.
    engine::Ref<KillZone> self(this);
    engine::Ref<Kart> kartRef(kart);
    engine::Ref<ScreenFade> fadeRef(fade);
    fade->FadeIn([self, kartRef, fadeRef] {
        KillZone* zone = self.Get();
        Kart* k = kartRef.Get();
        if (!zone || !k) {
            // The zone is gone but the kart is not: take the mark off, or every other zone would
            // go on ignoring the kart.
            if (k) SetRespawning(k->gameObject(), false);
            return;
        }
        zone->TpToLastPos(*k);
        CarControl* c = k->kartController.Get();
        // A kinematic body is not moved by gravity, so the kart hangs above the track through the
        // hold and the fade out.
        if (engine::Rigidbody* body = c ? c->kartRigidbody : nullptr) body->SetKinematic(true);
        const Player* shared = zone->player();
        if (Cam* camRig = zone->cam())
            if (Kart* playerKart = shared ? shared->playerKart.Get() : nullptr) camRig->FocusTransform(playerKart->transform());
        zone->InvokeCallback(HOLD_TIME, [kartRef, fadeRef] {
            ScreenFade* screen = fadeRef.Get();
            if (!screen) return;
            screen->FadeOut([kartRef] {
                Kart* back = kartRef.Get();
                if (!back) return;
                if (CarControl* c2 = back->kartController.Get()) {
                    c2->SetEnabled(true);
                    if (engine::Rigidbody* body = c2->kartRigidbody) body->SetKinematic(false);
                }
                // The mark comes off last, once control and physics are back.
                SetRespawning(back->gameObject(), false);
            });
        });
    });
}

// The target is worked out from the kart's present position, not from a stored one. Speed and
// velocity are cleared first, even when there is no spline and the kart stays where it is.
void KillZone::TpToLastPos(Kart& kart) {
    CarControl* controller = kart.kartController.Get();
    if (controller) {
        controller->currentSpeed = 0;
        if (engine::Rigidbody* body = controller->kartRigidbody) body->SetVelocity(engine::Vec3(0));
    }
    const Game* shared = game();
    const Map* map = shared ? shared->map() : nullptr;
    const Track* track = map ? map->track.Get() : nullptr;
    const engine::SplineContainer* line = track ? track->splineTrack.Get() : nullptr;
    if (!line) return;
    const double f = track->GetTrackProgression(kart.transform().position());
    engine::Vec3 position;
    engine::Quat rotation;
    line->Evaluate(f, position, rotation);
    // RESPAWN_HEIGHT is added along world up: a spline point at height 4 puts the kart at 14,
    // facing the way the spline gives.
    kart.transform().SetPositionAndRotation(position + engine::math::kUp * RESPAWN_HEIGHT, rotation);
}

void KillZone::RespawnBot(Bot& bot) {
    bot.Fall();
    SetRespawning(bot.gameObject(), true);
    engine::Ref<KillZone> self(this);
    engine::Ref<Bot> botRef(bot);
    InvokeCallback(HOLD_TIME, [self, botRef] {
        KillZone* zone = self.Get();
        Bot* b = botRef.Get();
        if (!b) return;
        // Cleared before the lookups below, so a bot for which no manager or spot is found is not
        // left marked.
        SetRespawning(b->gameObject(), false);
        const Game* shared = zone ? zone->game() : nullptr;
        const Map* map = shared ? shared->map() : nullptr;
        BotManager* bots = map ? map->botManager() : nullptr;
        if (!bots) return;
        // Closest to where the bot is now, after HOLD_TIME has passed, not to where it entered the
        // zone.
        if (engine::Transform* spot = bots->GetClosestRespawn(b->transform().position())) b->Respawn(spot);
    });
}
