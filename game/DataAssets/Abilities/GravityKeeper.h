#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// The pending write-backs of the world gravity. A gravity ability writes its saved gravity back from a
// delayed step on an object (the kart, or the water body during its rise). That step is lost when its object
// goes first, for example when the race scene unloads mid-glide, and the next race would then run under the
// changed gravity; the keeper writes such a lost value back itself, after the frame's updates. Lost values
// are written newest first, so the gravity ends as it was before the oldest of them began.
class GravityKeeper : public engine::EngineSystem {
public:
    // `owner`'s pending step will write `gravity` back; the handle is for Done.
    static uint64_t Expect(engine::GameObject& owner, engine::Vec3 gravity);
    // The step has written its value (0 and unknown handles do nothing).
    static void Done(uint64_t id);
    static size_t pendingCount();
    static GravityKeeper& Get();

    engine::FrameSlot slot() const override { return engine::FrameSlot::Game; }
    void OnUpdate(const engine::FrameDelta& delta) override;
    void OnShutdown() override;

private:
    struct Pending {
        uint64_t id;
        engine::Ref<engine::GameObject> owner;
        engine::Vec3 gravity;
    };

    std::vector<Pending> pending_;
    uint64_t nextId_ = 1;
};
