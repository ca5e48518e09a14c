/*
 * Checks two components that shape a scene's look. The sky dome is asked for colours by direction
 * and for the item it adds to a frame built by hand, so no renderer has to run. The environment
 * copies its fields into the static RenderSettings, and destroying two such objects in turn shows
 * which one the settings belong to.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyDome.h"
#include "support/RuntimeFixture.h"

namespace {

class SkyAndFogTest : public testsupport::RuntimeFixture {};

TEST_F(SkyAndFogTest, TheDomeShadesFromHorizonToZenithWithTheSunWhereTheLightComesFrom) {
    engine::GameObject::Create("camera").AddComponent<engine::Camera>();
    engine::GameObject& sun = engine::GameObject::Create("sun");
    sun.transform().SetRotation(engine::math::Euler(40, 0, 0));  // shining forward and down
    sun.AddComponent<engine::Light>();
    engine::SkyDome& sky = engine::GameObject::Create("sky").AddComponent<engine::SkyDome>();
    sky.zenithColor = {0, 0, 1};
    sky.horizonColor = {1, 1, 1};
    sky.groundColor = {0, 1, 0};
    sky.sunColor = {1, 1, 0};

    // Straight up, level and straight down must give the three colours exactly, without any
    // blending.
    EXPECT_EQ(sky.ColorTowards({0, 1, 0}), glm::vec3(0, 0, 1));
    EXPECT_EQ(sky.ColorTowards({1, 0, 0}), glm::vec3(1, 1, 1));
    EXPECT_EQ(sky.ColorTowards({0, -1, 0}), glm::vec3(0, 1, 0));
    // At 45 degrees the red part lies between the horizon's 1 and the zenith's 0. The wide bounds
    // leave the shape of the blend open, and the direction is well away from the sun.
    const glm::vec3 halfway = sky.ColorTowards(glm::normalize(glm::vec3(1, 1, 0)));
    EXPECT_GT(halfway.x, 0.05f);
    EXPECT_LT(halfway.x, 0.95f);

    engine::RenderFrame frame;
    sky.Collect(frame);
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_FALSE(frame.items[0].material->fogged());
    EXPECT_FALSE(frame.items[0].material->zWrite()) << "everything else draws over the sky";
    EXPECT_LT(frame.items[0].material->renderQueue(), engine::Material::kGeometryQueue);
    // The sun's disc lies opposite the light's travel: behind the camera and up.
    const glm::vec3 towardsSun = -sun.transform().forward();
    // Yellow marks the sun without doubt: a blend of white and blue keeps blue at 1, and a blend
    // of white and green keeps red equal to blue. The count makes sure that the loop found such
    // vertices at all; 0.99 allows about 8 degrees around the sun's direction.
    int sunPoints = 0;
    for (const engine::Vertex& v : sky.mesh().vertices())
        if (glm::vec3(v.color) == glm::vec3(1, 1, 0)) {
            ++sunPoints;
            EXPECT_GT(glm::dot(glm::normalize(v.position), towardsSun), 0.99f);
        }
    EXPECT_GT(sunPoints, 0);
}

TEST_F(SkyAndFogTest, AScenesEnvironmentSetsTheFogUntilItGoes) {
    engine::GameObject& older = engine::GameObject::Create("older");
    older.AddComponent<engine::RenderEnvironment>();
    engine::GameObject& map = engine::GameObject::Create("map");
    auto& look = map.AddComponent<engine::RenderEnvironment>();
    look.fog = true;
    look.fogColor = {1, 0, 0};
    look.fogEndDistance = 20;
    look.ambientLight = {0.1f, 0.2f, 0.3f};
    look.Awake();  // as a scene's loading does once its fields are read
    EXPECT_TRUE(engine::RenderSettings::fog());
    EXPECT_EQ(engine::RenderSettings::fogColor(), glm::vec3(1, 0, 0));
    EXPECT_EQ(engine::RenderSettings::fogEndDistance(), 20);
    EXPECT_EQ(engine::RenderSettings::ambientLight(), glm::vec3(0.1f, 0.2f, 0.3f));

    engine::DestroyImmediate(older);
    EXPECT_TRUE(engine::RenderSettings::fog()) << "an older scene going leaves the newer one's look";
    engine::DestroyImmediate(map);
    EXPECT_FALSE(engine::RenderSettings::fog()) << "back to the defaults for the next scene";
    // The expected value comes from a fresh component, so a change of the defaults needs no change
    // here.
    EXPECT_EQ(engine::RenderSettings::ambientLight(), engine::RenderEnvironment().ambientLight);
}

}  // namespace
