/*
 * Keeps a list of gravity values still owed to the physics world. Abilities add an entry when they
 * change the gravity and remove it by handle once they have restored it; the update writes back
 * and drops the entries whose owner is gone or inactive.
 */
#include "game/DataAssets/Abilities/GravityKeeper.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/frame/FrameSystems.h"
#include "engine/physics/Physics.h"

GravityKeeper& GravityKeeper::Get() {
    static GravityKeeper keeper;
    return keeper;
}

namespace {
const bool declared [[maybe_unused]] = engine::FrameSystems::Declare([]() -> engine::EngineSystem& { return GravityKeeper::Get(); });
}  // namespace

uint64_t GravityKeeper::Expect(engine::GameObject& owner, engine::Vec3 gravity) {
    GravityKeeper& k = Get();
    // Handles count up from 1, which leaves 0 free to mean that nothing is pending.
    const uint64_t id = k.nextId_++;
    k.pending_.push_back({id, engine::Ref<engine::GameObject>(owner), gravity});
    return id;
}

void GravityKeeper::Done(uint64_t id) {
    auto& pending = Get().pending_;
    // The remaining entries keep their order, which the newest-first pass in OnUpdate relies on.
    pending.erase(std::remove_if(pending.begin(), pending.end(), [id](const Pending& p) { return p.id == id; }),
                  pending.end());
}

size_t GravityKeeper::pendingCount() { return Get().pending_.size(); }

void GravityKeeper::OnUpdate(const engine::FrameDelta&) {
    // A deactivated owner has lost its delayed steps as surely as a destroyed one.
    for (size_t i = pending_.size(); i-- > 0;) {
        // Going from the back, an erase shifts only entries already visited. If lost entries hold
        // -75 and then -15, -15 is written first and -75 last, so -75 stays.
        const engine::GameObject* owner = pending_[i].owner.Get();
        if (owner && owner->activeInHierarchy()) continue;
        engine::Physics::SetGravity(pending_[i].gravity);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void GravityKeeper::OnShutdown() { pending_.clear(); }
