/*
 * Builds one scene object from inline JSON and checks that its physics and navigation components
 * carry the field values written there. The text goes through SceneFile::Parse and then
 * SceneBuilder::Build, which share one error list, and the getters are read before any frame has
 * run. A few fixed frames follow, to show that the body and its colliders work together once
 * simulated.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshArea.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"
#include "support/RuntimeFixture.h"

using namespace engine;

namespace {

class PhysicsSceneData : public testsupport::RuntimeFixture {};

}  // namespace

TEST_F(PhysicsSceneData, ComponentsTakeTheirFieldsFromSceneFiles) {
    const Json doc = Json::parse(R"({"objects": [
      {"id": 1, "name": "Kart", "components": [
         {"id": 2, "type": "Rigidbody", "fields": {"mass": 3, "isKinematic": true, "neverSleep": true,
                                                    "freezeRotation": true, "useGravity": false, "drag": 0.5}},
         {"id": 3, "type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [1, 0.6, 1.5]}},
         {"id": 4, "type": "SphereCollider", "fields": {"radius": 2, "isTrigger": true}},
         {"id": 5, "type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.5, "direction": 2}},
         {"id": 6, "type": "NavMeshAgent", "fields": {"speed": 6, "stoppingDistance": 1.5}},
         {"id": 7, "type": "NavMeshArea", "fields": {"area": 2}}]}]})");
    // Parsing and building both report here. The messages below look at errors[0] only when the
    // list has an entry, since indexing an empty vector is undefined.
    std::vector<std::string> errors;
    const auto file = SceneFile::Parse(doc, "test", errors);
    ASSERT_TRUE(file) << (errors.empty() ? "" : errors[0]);
    const auto roots = SceneBuilder::Build(*file, {}, errors);
    ASSERT_EQ(roots.size(), 1u) << (errors.empty() ? "" : errors[0]);
    GameObject& kart = *roots[0];
    auto* rb = kart.GetComponent<Rigidbody>();
    EXPECT_EQ(rb->mass(), 3.0f);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_TRUE(rb->neverSleep());
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_FALSE(rb->useGravity());
    EXPECT_EQ(rb->drag(), 0.5f);
    // 0.6 has no exact binary form, so this exact comparison holds only if the JSON number ends up
    // as the same float as 0.6f.
    EXPECT_EQ(kart.GetComponent<BoxCollider>()->size(), Vec3(1, 0.6f, 1.5f));
    EXPECT_EQ(kart.GetComponent<BoxCollider>()->center().y, 0.5f);
    EXPECT_TRUE(kart.GetComponent<SphereCollider>()->isTrigger());
    EXPECT_EQ(kart.GetComponent<SphereCollider>()->radius(), 2.0f);
    EXPECT_EQ(kart.GetComponent<CapsuleCollider>()->direction(), 2);
    EXPECT_EQ(kart.GetComponent<NavMeshAgent>()->speed(), 6.0f);
    EXPECT_EQ(kart.GetComponent<NavMeshAgent>()->stoppingDistance(), 1.5f);
    EXPECT_EQ(kart.GetComponent<NavMeshArea>()->area(), 2);
    // The body took the fields when it joined the world.
    Frames(3, Time::kFixedDeltaTime);
    // The kart is kinematic and takes no gravity, so after three frames it must still be exactly
    // at the origin, with no tolerance.
    EXPECT_EQ(kart.transform().position(), Vec3(0.0f));
    EXPECT_EQ(kart.GetComponent<SphereCollider>()->attachedRigidbody(), rb);
}
