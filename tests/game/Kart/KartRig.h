#pragma once

#include <memory>
#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "game/DataAssets/KartStats.h"
#include "game/Kart/Kart.h"
#include "game/Kart/KartController.h"
#include "velkit/HubFixture.h"

namespace testsupport {

// A kart as the templates build it, made in code: body and capsule collider on the root with the driving
// component and the kart root, on the karts' layer, over a flat box ground. The hub is there only when a
// test makes it.
class KartRig : public HubFixture {
protected:
    static constexpr int kKartLayer = 10;
    static constexpr uint32_t kGroundMask = ~(1u << kKartLayer);
    // The kart's collider: a capsule along its length; its centre rides this high over the ground.
    static constexpr float kRadius = 0.55f;

    void SetUp() override {
        HubFixture::SetUp();
        stats = std::make_unique<KartStats>();
    }

    // One physics step per frame, so a frame's hooks run once per step.
    void Steps(int n) { Frames(n, engine::Time::kFixedDeltaTime); }

    engine::GameObject& Ground(engine::Vec3 size = {2000, 1, 2000}, engine::Vec3 at = {0, -0.5f, 0},
                               engine::Vec3 euler = {0, 0, 0}) {
        engine::GameObject& g = engine::GameObject::Create("Ground");
        g.transform().SetPosition(at);
        g.transform().SetEulerAngles(euler);
        g.AddComponent<engine::BoxCollider>().SetSize(size);
        return g;
    }

    template <class Controller = KartController>
    Kart& MakeKart(const std::string& name = "Blaze", engine::Vec3 at = {0, kRadius, 0}, engine::Vec3 euler = {0, 0, 0}) {
        runtime().BeginCreationBatch();
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetLayer(kKartLayer);
        go.transform().SetPosition(at);
        go.transform().SetEulerAngles(euler);
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.SetNeverSleep(true);
        body.SetFreezeRotation(true);
        auto& capsule = go.AddComponent<engine::CapsuleCollider>();
        capsule.SetDirection(2);
        capsule.SetRadius(kRadius);
        capsule.SetHeight(3.4f);
        auto& controller = go.AddComponent<Controller>();
        controller.kartStats = stats.get();
        SetGroundLayer(controller, kGroundMask);
        Kart& kart = go.AddComponent<Kart>();
        kart.kartController = &controller;
        runtime().EndCreationBatch();
        return kart;
    }

    static CarControl& Driving(Kart& kart) { return *kart.kartController.Get(); }

    void SetStats(float baseSpeed, float acceleration, float maniability) {
        stats->baseSpeed.value = baseSpeed;
        stats->acceleration.value = acceleration;
        stats->maniability.value = maniability;
    }

    std::unique_ptr<KartStats> stats;

private:
    // The ground layers are template data: set them as a template does, through the declared field.
    static void SetGroundLayer(CarControl& controller, uint32_t mask) {
        const engine::FieldInfo* field = engine::TypeRegistry::Of<CarControl>().FindField("groundLayer");
        ASSERT_NE(field, nullptr);
        const auto& reader = static_cast<const engine::FieldReader<engine::Component>&>(*field->access);
        engine::NoObjectsContext context;
        std::string error;
        ASSERT_TRUE(reader.Read(controller, engine::Json(mask), context, error)) << error;
    }
};

}  // namespace testsupport
