/*
 * Times a physics step of six karts on a rolling road, first on PhysicsWorld directly and then
 * through scene objects and components. Both use the same ribbon from Road, the same hull sizes
 * and a forward speed of 25, so the two figures can be set side by side. Karts are sent back to
 * the start before the road runs out, which lets either benchmark run for any number of steps.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

// Lays one row of two vertices, left then right, at each step along z, with one more row than
// there are segments. 400 segments of 2.5 give 802 vertices, 800 triangles and a road 1000 long.
std::shared_ptr<TriangleMeshData> Road(int segments, float width, float step) {
    auto m = std::make_shared<TriangleMeshData>();
    for (int i = 0; i <= segments; ++i) {
        // A gently rolling ribbon, as tracks are.
        const float y = 0.5f * std::sin(i * 0.2f);
        m->vertices.push_back({-width / 2, y, i * step});
        m->vertices.push_back({width / 2, y, i * step});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        // Row i starts at vertex 2 * i, so a and b are its left and right ends, c and d those of
        // the next row. Segment 0 gives triangles 0,2,1 and 1,2,3; both wind the same way, which
        // keeps the whole surface facing one side.
        const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
    }
    return m;
}

// One physics step with six karts driving on a road mesh, each casting its ground ray as the karts do.
void BM_PhysicsStepSixKartsOnRoad(benchmark::State& state) {
    PhysicsWorld world;
    world.SetGravity({0, -75, 0});
    ShapeDesc road;
    road.type = ShapeType::Mesh;
    road.mesh = Road(400, 14, 2.5f);
    world.CreateCollider(road, false, nullptr, Pose{});
    std::vector<PhysicsBody*> karts;
    for (int i = 0; i < 6; ++i) {
        BodySettings s;
        s.neverSleep = true;
        s.freezeRotation = true;
        // The karts start side by side at x = -5, -3 and so on to 5, inside the road's edges at -7
        // and 7.
        PhysicsBody& b = world.CreateBody(s, Pose{{-5.0f + 2.0f * i, 1.5f, 5}, glm::quat(1, 0, 0, 0)});
        ShapeDesc hull;
        hull.size = {1.2f, 0.6f, 1.6f};
        hull.center = {0, 0.3f, 0};
        world.CreateCollider(hull, false, &b, Pose{});
        karts.push_back(&b);
    }
    // A trigger gate across the road, like a checkpoint.
    ShapeDesc gate;
    gate.size = {14, 4, 0.2f};
    world.CreateCollider(gate, true, nullptr, Pose{{0, 1, 300}, glm::quat(1, 0, 0, 0)});
    PhysicsRayHit hit;
    for (auto _ : state) {
        for (PhysicsBody* k : karts) {
            Pose p = k->pose();
            // The road ends at z = 1000. At 25 per second and 0.02 s a step a kart gains about 0.5
            // per step, so it turns back with plenty of road left, after roughly 1900 steps.
            if (p.position.z > 950) {
                p.position.z = 5;
                k->SetPose(p);
            }
            benchmark::DoNotOptimize(world.Raycast(p.position, {0, -1, 0}, 2, ~0u, hit));
            const glm::vec3 v = k->velocity();
            // Sideways speed is cleared and forward speed renewed, but the vertical part is kept
            // so that gravity and contact with the road still act.
            k->SetVelocity({0, v.y, 25});
        }
        world.Step(0.02f);
    }
}
BENCHMARK(BM_PhysicsStepSixKartsOnRoad);

}  // namespace

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

// The same through the scene graph: six kart objects with bodies and colliders on a road object with a mesh
// collider, each writing its velocity and casting its ground ray in FixedUpdate; one fixed step per frame.
class BenchDriver : public engine::Component {
public:
    // Needs a Rigidbody on the same object, as the pointer is used unchecked. The ray is cast
    // before a kart is sent back, so on that step it starts from the old position.
    void FixedUpdate() override {
        auto* rb = GetComponent<engine::Rigidbody>();
        engine::RaycastHit hit;
        benchmark::DoNotOptimize(engine::Physics::Raycast(transform().position(), {0, -1, 0}, hit, 2));
        if (transform().position().z > 950) transform().SetPosition({transform().position().x, 1.5f, 5});
        rb->SetVelocity({0, rb->velocity().y, 25});
    }
};

void BM_PhysicsFrameSixKartObjectsOnRoad(benchmark::State& state) {
    using namespace engine;
    Runtime& rt = Runtime::Get();
    rt.Reset();
    const auto data = Road(400, 14, 2.5f);
    std::vector<Vertex> vertices;
    for (const glm::vec3& v : data->vertices) vertices.push_back(Vertex{v});
    auto mesh = std::make_shared<Mesh>(vertices, data->indices, "road");
    GameObject& road = GameObject::Create("road");
    road.AddComponent<MeshCollider>().SetSharedMesh(mesh);
    for (int i = 0; i < 6; ++i) {
        GameObject& kart = GameObject::Create("kart");
        kart.transform().SetPosition({-5.0f + 2.0f * i, 1.5f, 5});
        auto& rb = kart.AddComponent<Rigidbody>();
        rb.SetNeverSleep(true);
        rb.SetFreezeRotation(true);
        auto& hull = kart.AddComponent<BoxCollider>();
        hull.SetSize({1.2f, 0.6f, 1.6f});
        hull.SetCenter({0, 0.3f, 0});
        kart.AddComponent<BenchDriver>();
    }
    // The first frame after the objects are made is left out of the timing.
    rt.Frame(Time::kFixedDeltaTime);
    for (auto _ : state) rt.Frame(Time::kFixedDeltaTime);
    rt.Reset();
}
BENCHMARK(BM_PhysicsFrameSixKartObjectsOnRoad);

}  // namespace
