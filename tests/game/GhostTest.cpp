/*
 * Checks what adding a Ghost does to a kart: by its component lists, by its rendered pixels, and
 * by playing a recorded clip on a bare object. The two kart tests build a kart from its template,
 * add the Ghost and let a frame pass before they look, because stripped components stay until the
 * frame ends. The pixel test shoots the same scene three times and compares the shots pixel by
 * pixel. The clip test writes its own assets, so it runs on a separate fixture.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/DataAssets/GhostData.h"
#include "game/Ghost.h"
#include "../engine/assets/AssetsFixture.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::GameObject;

// The game's own kart templates.
class GhostTest : public testsupport::RuntimeFixture {
protected:
    // The render system is shared by the whole process, so it is stopped before the runtime goes.
    // This also runs after a skip and after tests that never started it.
    void TearDown() override {
        engine::RenderSystem::Get().Stop();
        RuntimeFixture::TearDown();
    }
    GameObject& NewKart(engine::Vec3 at = engine::Vec3(0.0f)) {
        const auto* kart = engine::Resources::Load<engine::ObjectTemplate>("Karts/Blaze");
        EXPECT_NE(kart, nullptr);
        return *kart->Instantiate(at, engine::Quat(1, 0, 0, 0));
    }
    // T may be a base class: counting ZDBehaviour finds every script derived from it, Ghost
    // included.
    template <class T>
    static size_t Count(const GameObject& go) {
        std::vector<T*> found;
        go.GetComponentsInChildren(found, true);
        return found.size();
    }
};

TEST_F(GhostTest, AKartGhostKeepsItsMeshesAndLosesItsScriptsAndPhysics) {
    GameObject& kart = NewKart();
    const size_t meshes = Count<engine::MeshRenderer>(kart);
    // These guards keep the later checks meaningful: a kart without scripts, animators or a body
    // would pass them with nothing stripped.
    ASSERT_GT(meshes, 10u);
    ASSERT_GT(Count<ZDBehaviour>(kart), 1u);
    ASSERT_GT(Count<engine::Animator>(kart), 0u);
    ASSERT_NE(kart.GetComponent<engine::Rigidbody>(), nullptr);

    const Ghost& ghost = kart.AddComponent<Ghost>();
    Frames(1);  // the stripped components go at the end of the frame
    EXPECT_EQ(Count<engine::MeshRenderer>(kart), meshes);
    // Compared with the renderer count, so each renderer is expected to have kept a filter to draw
    // from.
    EXPECT_EQ(Count<engine::MeshFilter>(kart), meshes);
    std::vector<ZDBehaviour*> scripts;
    kart.GetComponentsInChildren(scripts, true);
    // Comparing the whole list proves both that one script is left and that it is this Ghost.
    EXPECT_EQ(scripts, std::vector<ZDBehaviour*>{const_cast<Ghost*>(&ghost)});
    EXPECT_EQ(Count<engine::Animator>(kart), 0u);
    EXPECT_EQ(Count<engine::AudioSource>(kart), 0u);
    EXPECT_EQ(kart.GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(kart.GetComponent<engine::Collider>(), nullptr);

    std::vector<engine::MeshRenderer*> renderers;
    kart.GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* renderer : renderers) {
        EXPECT_FLOAT_EQ(renderer->sharedMaterial()->color().w, Ghost::kOpacity) << renderer->gameObject().name();
        EXPECT_TRUE(renderer->sharedMaterial()->IsTransparent());
    }
    // The template's own materials, shared with every other kart, stay opaque.
    GameObject& other = NewKart({5, 0, 0});
    std::vector<engine::MeshRenderer*> others;
    other.GetComponentsInChildren(others, true);
    // This kart is made after the ghost, so an opacity written into the shared material would show
    // here instead of 1.
    EXPECT_FLOAT_EQ(others[0]->sharedMaterial()->color().w, 1.0f);
}

TEST_F(GhostTest, GhostPixelsBlendOverTheRoad) {
    engine::Window::Options options;
    options.width = 120;
    options.height = 120;
    options.hidden = true;
    // The options must be in place before Start, which opens the window.
    engine::RenderSystem::Get().SetWindowOptions(options);
    engine::RenderSystem::Get().Start(false);
    if (!engine::RenderSystem::Get().window()) GTEST_SKIP() << "no GL context";

    // A grey road seen from straight above, lit from above.
    GameObject& road = GameObject::Create("Road");
    road.transform().SetPosition({0, -0.6f, 0});
    road.transform().SetLocalScale({20, 0.2f, 20});
    road.AddComponent<engine::MeshFilter>().SetSharedMesh(std::make_shared<engine::Mesh>(engine::Primitives::Box()));
    road.AddComponent<engine::MeshRenderer>().SetSharedMaterial(engine::Material::Create({0.4f, 0.4f, 0.4f, 1.0f}));
    GameObject& cam = GameObject::Create("Camera");
    cam.transform().SetPosition({0, 8, 0});
    // The small z keeps the view from being parallel to world up, where the camera's roll would be
    // undefined.
    cam.transform().SetForward({0, -1, 0.001f});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.fieldOfView = 30.0f;
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetForward({0.1f, -1, 0.1f});
    sun.AddComponent<engine::Light>().color = glm::vec3(1.0f);

    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("ghost_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The frame comes first so that a change made just before the call, such as SetActive or a new
    // Ghost, is applied and drawn before the picture is saved.
    const auto shoot = [&](const std::string& name) {
        Frames(1);
        const std::string path = (dir / (name + ".png")).string();
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(path));
        return engine::Image::Load(path);
    };

    GameObject& kart = NewKart();
    kart.SetActive(false);
    const engine::Image bare = shoot("road");
    kart.SetActive(true);
    const engine::Image solid = shoot("kart");
    // The ghost comes last because the components it strips do not come back; the solid shot has
    // to be taken before.
    kart.AddComponent<Ghost>();
    const engine::Image ghosted = shoot("ghost");
    std::filesystem::remove_all(dir);

    // Where the kart covers the road, the ghost's pixels lie between road and kart, nearer the road.
    int covered = 0, blended = 0;
    for (int y = 0; y < bare.height(); ++y) {
        for (int x = 0; x < bare.width(); ++x) {
            // Signed ints, so that a channel difference can go below zero before std::abs.
            const glm::ivec4 r(bare.At(x, y)), k(solid.At(x, y)), g(ghosted.At(x, y));
            const int kartFromRoad = std::abs(k.x - r.x) + std::abs(k.y - r.y) + std::abs(k.z - r.z);
            // Pixels that the kart hardly changes say nothing about blending. With road (100, 100,
            // 100) and kart (200, 40, 100) the distance is 100 + 60 + 0 = 160, so the pixel
            // counts.
            if (kartFromRoad < 90) continue;
            ++covered;
            const int ghostFromRoad = std::abs(g.x - r.x) + std::abs(g.y - r.y) + std::abs(g.z - r.z);
            // The lower bound rules out a ghost that was not drawn, the upper one a ghost still
            // solid. In the example above, a ghost pixel (130, 82, 100) is 48 from the road,
            // between 4 and 96, and counts as blended.
            if (ghostFromRoad > 4 && ghostFromRoad < kartFromRoad * 0.6) ++blended;
        }
    }
    ASSERT_GT(covered, 100);
    // Up to a fifth of the covered pixels may miss the range: with 1000 covered, more than 800
    // must be blended.
    EXPECT_GT(blended, covered * 0.8);
}

class GhostDataAsset : public enginetest::AssetsFixture {};

TEST_F(GhostDataAsset, ARecordedLapReadsFromItsAssetAndPlaysOnAGhost) {
    // The clip moves x from 0 to 20 in 2 s, an average of 10 units per second.
    Write("Resources/Ghosts/Lap.anim.json", R"({"length": 2, "curves": [{"path": "", "property": 0,
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [20, 0, 0]}]}]})");
    Write("Resources/Ghosts/Best.asset.json", R"({"type": "GhostData", "fields": {"kartName": "Blaze",
        "ghostRecord": "Ghosts/Lap"}})");
    const auto* best = engine::Resources::Load<GhostData>("Ghosts/Best");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->kartName, "Blaze");
    ASSERT_NE(best->ghostRecord, nullptr);
    // The asset holds no time of its own; the best time is the length of the clip it refers to.
    EXPECT_FLOAT_EQ(best->bestTime(), 2.0f);

    GameObject& go = GameObject::Create("Ghost");
    Ghost& ghost = go.AddComponent<Ghost>();
    ghost.PlayClip(*best->ghostRecord);
    ASSERT_NE(ghost.ghostAnimation(), nullptr);
    EXPECT_FALSE(ghost.ghostAnimation()->playAutomatically);
    EXPECT_TRUE(ghost.ghostAnimation()->IsPlaying("clip"));
    RunFor(1.0);
    // Halfway through the clip x is 10. The tolerance of 0.7 allows about 0.07 s of playback
    // either way.
    EXPECT_NEAR(go.transform().position().x, 10.0f, 0.7f);
    RunFor(1.5);
    EXPECT_FALSE(ghost.ghostAnimation()->isPlaying());  // once
    // After 2.5 s the object rests on the last key. A looping clip would have wrapped to 0.5 s,
    // near x = 5.
    EXPECT_FLOAT_EQ(go.transform().position().x, 20.0f);
}

}  // namespace
