#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"
#include "game/DataAssets/KartStats.h"
#include "game/Kart/Kart.h"
#include "game/Kart/KartAbilityController.h"
#include "game/Kart/KartController.h"
#include "game/Kart/Tire.h"

namespace {

using namespace engine;

constexpr int kKartLayer = 10;

// A ring road whose radius is the circle a kart at full throttle and full lock drives: at speed 100 the
// turn rate is 150 / 3 = 50 degrees per second.
constexpr float kRingRadius = 100.0f / (50.0f * math::kDeg2Rad);

std::shared_ptr<Mesh> RingRoad() {
    std::vector<Vec3> points;
    for (int i = 0; i < 128; ++i) {
        const float a = 2 * 3.14159265f * i / 128;
        points.push_back({kRingRadius * std::sin(a), 0.0f, kRingRadius * std::cos(a)});
    }
    const float width[] = {30.0f};
    return std::make_shared<Mesh>(Primitives::Ribbon(points, width, math::kUp, true));
}

// The ground layers are template data: set them as a template does, through the declared field.
void SetGroundLayer(CarControl& controller, uint32_t mask) {
    const FieldInfo* field = TypeRegistry::Of<CarControl>().FindField("groundLayer");
    const auto& reader = static_cast<const FieldReader<Component>&>(*field->access);
    NoObjectsContext context;
    std::string error;
    reader.Read(controller, Json(mask), context, error);
}

// On the ring, facing along it, turning right round the centre.
void PlaceOnRing(Transform& t, float angle) {
    t.SetPosition({kRingRadius * std::sin(angle), 0.55f, kRingRadius * std::cos(angle)});
    t.SetRotation(math::LookRotation(Vec3(std::cos(angle), 0, -std::sin(angle))));
}

bool OnRing(const Transform& t) {
    const Vec3 p = t.position();
    return p.y > -3 && std::abs(std::sqrt(p.x * p.x + p.z * p.z) - kRingRadius) < 15;
}

Kart& MakeKart(KartStats& stats, float angle) {
    GameObject& go = GameObject::Create("Kart");
    go.SetLayer(kKartLayer);
    PlaceOnRing(go.transform(), angle);
    auto& body = go.AddComponent<Rigidbody>();
    body.SetNeverSleep(true);
    body.SetFreezeRotation(true);
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.SetDirection(2);
    capsule.SetRadius(0.55f);
    capsule.SetHeight(3.4f);
    auto& controller = go.AddComponent<KartController>();
    controller.kartStats = &stats;
    Kart& kart = go.AddComponent<Kart>();
    kart.kartController = &controller;
    kart.skill1 = &go.AddComponent<KartAbilityController>();
    kart.skill2 = &go.AddComponent<KartAbilityController>();
    for (int i = 0; i < 4; ++i) {
        GameObject& wheel = GameObject::Create("Wheel", &go.transform());
        wheel.transform().SetLocalPosition({i % 2 ? 1.0f : -1.0f, -0.15f, i < 2 ? 1.1f : -1.1f});
        wheel.AddComponent<Tire>().isSteer = i < 2;
    }
    return kart;
}

// One physics step (with its frame) of six player-driven karts at full throttle and lock on a road mesh.
void BM_KartsSixDrivingOnRoadOneStep(benchmark::State& state) {
    Runtime& rt = Runtime::Get();
    rt.Reset();
    KartStats stats;
    GameObject& road = GameObject::Create("Road");
    road.AddComponent<MeshCollider>().SetSharedMesh(RingRoad());
    std::vector<Kart*> karts;
    for (int i = 0; i < 6; ++i) karts.push_back(&MakeKart(stats, i * 0.25f));
    for (Kart* k : karts) {
        CarControl& car = *k->kartController.Get();
        SetGroundLayer(car, ~(1u << kKartLayer));
        // Already at full speed, so the lock holds them on the ring's circle from the first step.
        car.currentSpeed = stats.baseSpeed.value;
        car.Accelerate(1);
        car.Steer(1);
    }
    for (int i = 0; i < 100; ++i) rt.Frame(Time::kFixedDeltaTime);
    int64_t replaced = 0;
    for (auto _ : state) {
        rt.Frame(Time::kFixedDeltaTime);
        // A kart that has left the road starts again where it began, so the figure stays one of karts on
        // the road.
        for (size_t i = 0; i < karts.size(); ++i) {
            if (OnRing(karts[i]->transform())) continue;
            PlaceOnRing(karts[i]->transform(), i * 0.25f);
            ++replaced;
        }
    }
    state.counters["replaced_per_step"] = benchmark::Counter(static_cast<double>(replaced) / state.iterations());
    rt.Reset();
}
BENCHMARK(BM_KartsSixDrivingOnRoadOneStep);

}  // namespace
