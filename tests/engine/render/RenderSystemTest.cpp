/*
 * Runs the render system on small scenes and checks what reaches the frame and, in one test, the
 * pixels. The fixture supplies a camera, a light, a box mesh and a red material; tests add
 * objects, step the runtime with Frames or RunFor and read the results from lastFrame() or the
 * components. Some tests start the system headless, some do not start it, and the screenshot test
 * needs a hidden window and skips without one. RenderSystem::Get() is shared by the tests, so
 * TearDown stops it each time.
 */
#include <gtest/gtest.h>

#include <GL/glcorearb.h>

#include <filesystem>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "support/RuntimeFixture.h"

namespace engine {
namespace {

// A camera 5 units behind the origin looking forward, a light from behind it, and helpers to add meshes.
class RenderSystemTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        GameObject& cam = GameObject::Create("Camera");
        cam.transform().SetPosition({0, 0, -5});
        camera = &cam.AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        GameObject& sun = GameObject::Create("Sun");
        sun.transform().SetForward({0, 0, 1});
        light = &sun.AddComponent<Light>();
        light->color = glm::vec3(1.0f);
        // With ambient light at zero, a box is lit by the sun alone, so a bright pixel in the
        // screenshot shows that the light works.
        RenderSettings::SetAmbientLight(glm::vec3(0.0f));
        box = std::make_shared<Mesh>(Primitives::Box());
        red = Material::Create({1, 0, 0, 1}, "Red");
    }
    void TearDown() override {
        // Runs before the base class tears down, and also after tests that did not start the
        // system.
        RenderSystem::Get().Stop();
        RuntimeFixture::TearDown();
    }
    // The boxes share one mesh and one material, so a test can tell a renderer's own copy from the
    // shared material by comparing it with red.
    MeshRenderer& AddBox(const std::string& name, glm::vec3 at) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(at);
        go.AddComponent<MeshFilter>().SetSharedMesh(box);
        auto& renderer = go.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(red);
        return renderer;
    }

    // A plain pointer into a game object. HighestDepthCameraDraws destroys that object, and camera
    // must not be used after that.
    Camera* camera = nullptr;
    Light* light = nullptr;
    std::shared_ptr<Mesh> box;
    std::shared_ptr<Material> red;
};

TEST_F(RenderSystemTest, HeadlessFrameGathersCameraLightFogAndVisibleRenderers) {
    RenderSystem::Get().Start(true);
    camera->fieldOfView = 40.0f;
    RenderSettings::SetFog(true);
    RenderSettings::SetFogEndDistance(80.0f);
    AddBox("Shown", {0, 0, 0});
    MeshRenderer& off = AddBox("Disabled", {1, 0, 0});
    off.SetEnabled(false);
    AddBox("Inactive", {2, 0, 0}).gameObject().SetActive(false);
    MeshRenderer& doomed = AddBox("Destroyed", {3, 0, 0});
    DestroyImmediate(doomed.gameObject());
    Frames(1);
    const RenderFrame& frame = RenderSystem::Get().lastFrame();
    ASSERT_EQ(frame.items.size(), 1u);
    // Column 3 of the matrix is the translation, so this proves that the item is the box at the
    // origin and not one of those at x = 1, 2 or 3.
    EXPECT_EQ(frame.items[0].model[3], glm::vec4(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(frame.view.fieldOfView, 40.0f);
    EXPECT_EQ(frame.view.position, glm::vec3(0, 0, -5));
    EXPECT_TRUE(frame.light.enabled);
    EXPECT_NEAR(frame.light.direction.z, 1.0f, 1e-5f);
    EXPECT_TRUE(frame.fog.enabled);
    EXPECT_FLOAT_EQ(frame.fog.end, 80.0f);
    EXPECT_TRUE(RenderSystem::Get().backend()->isNull());
    // The null backend still counts draw calls, one for the single item.
    EXPECT_EQ(RenderSystem::Get().backend()->stats().drawCalls, 1);
    EXPECT_FALSE(RenderSystem::Get().SaveScreenshot("/nonexistent/x.png"));

    off.SetEnabled(true);
    // The next frame gathers the renderers anew, so the box enabled again joins the first one.
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().lastFrame().items.size(), 2u);
}

TEST_F(RenderSystemTest, ActiveRenderersStayInTheOrderTheyWereEnabled) {
    MeshRenderer& a = AddBox("A", {0, 0, 0});
    MeshRenderer& b = AddBox("B", {1, 0, 0});
    MeshRenderer& c = AddBox("C", {2, 0, 0});
    MeshRenderer& d = AddBox("D", {3, 0, 0});
    using List = std::vector<Renderer*>;
    EXPECT_EQ(Renderer::Active(), (List{&a, &b, &c, &d}));
    b.SetEnabled(false);
    a.gameObject().SetActive(false);
    EXPECT_EQ(Renderer::Active(), (List{&c, &d}));
    // Enabling again puts b at the end, behind d, and not back in its old place. Removing c leaves
    // the order of the others as it was.
    b.SetEnabled(true);
    DestroyImmediate(c.gameObject());
    EXPECT_EQ(Renderer::Active(), (List{&d, &b}));
    // Activating the object counts like enabling the renderer: the list becomes d, b, a, and then
    // d drops out.
    a.gameObject().SetActive(true);
    d.SetEnabled(false);
    EXPECT_EQ(Renderer::Active(), (List{&b, &a}));
    DestroyImmediate(b.gameObject());
    DestroyImmediate(a.gameObject());
    EXPECT_TRUE(Renderer::Active().empty());
}

TEST_F(RenderSystemTest, MaterialsGivesTheRendererItsOwnCopy) {
    MeshRenderer& ghost = AddBox("Ghost", {0, 0, 0});
    MeshRenderer& other = AddBox("Other", {1, 0, 0});
    // The first call to material() swaps a copy into this renderer, so the alpha of 0.25 reaches
    // neither red nor the other box. From then on sharedMaterial() returns that copy as well.
    ghost.material()->SetColor({1, 0, 0, 0.25f});
    EXPECT_EQ(red->color().w, 1.0f);
    EXPECT_EQ(other.sharedMaterial(), red);
    EXPECT_NE(ghost.sharedMaterial(), red);
    EXPECT_EQ(ghost.material(), ghost.material());  // one copy, made once
    EXPECT_FLOAT_EQ(ghost.sharedMaterial()->color().w, 0.25f);
}

TEST_F(RenderSystemTest, EverySlotGetsItsOwnCopyOnceUntilGivenASharedOneAgain) {
    MeshRenderer& many = AddBox("Many", {0, 0, 0});
    many.SetSharedMaterials(std::vector<std::shared_ptr<Material>>(70, red));
    const std::vector<std::shared_ptr<Material>> copies = many.materials();
    for (const auto& copy : copies) EXPECT_NE(copy, red);
    EXPECT_EQ(many.materials(), copies);
    // This replaces slot 0 alone. The next materials() call copies slot 0 afresh, while slot 69
    // keeps the copy it already has.
    many.SetSharedMaterial(red);
    EXPECT_EQ(many.sharedMaterials()[0], red);
    EXPECT_NE(many.materials()[0], red);
    EXPECT_EQ(many.materials()[69], copies[69]);
    many.SetMaterials(std::vector<std::shared_ptr<Material>>(70, red));
    EXPECT_EQ(many.materials()[69], red);  // put in as this renderer's own
}

TEST_F(RenderSystemTest, HighestDepthCameraDraws) {
    GameObject& second = GameObject::Create("Second");
    Camera& high = second.AddComponent<Camera>();
    high.depth = 5.0f;
    // The main camera is chosen among the enabled ones: 5 beats the fixture camera's depth,
    // disabling the winner falls back to the other, and with none left the result is null.
    EXPECT_EQ(Camera::main(), &high);
    high.SetEnabled(false);
    EXPECT_EQ(Camera::main(), camera);
    DestroyImmediate(camera->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderSystemTest, CameraMapsWorldPointsToScreenPixels) {
    Screen::SetSize(1000, 2000);
    // The camera looks straight at the origin, which therefore lands in the middle of the 1000 x
    // 2000 screen. z is the distance from the camera, 5 units, and not a depth between 0 and 1.
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 500.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 1000.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 5.0f, 1e-4f);
    EXPECT_GT(camera->WorldToScreenPoint({1, 1, 0}).x, 500.0f);  // right is right, up is up
    EXPECT_GT(camera->WorldToScreenPoint({1, 1, 0}).y, 1000.0f);
}

TEST_F(RenderSystemTest, ParticleEmitterFollowsItsObjectIntoTheFrame) {
    RenderSystem::Get().Start(true);
    GameObject& kart = GameObject::Create("Kart");
    kart.transform().SetPosition({4, 0, 0});
    ParticleEmitter& puff = kart.AddComponent<ParticleEmitter>();
    ParticleSettings settings = ParticleSettings::Puff();
    // Without speed a particle stays where it was emitted, so its position can be compared exactly
    // with the kart's.
    settings.speedMin = settings.speedMax = 0.0f;
    puff.SetSettings(settings);
    Frames(1);
    // An emitter that has not been played adds nothing to the frame.
    EXPECT_TRUE(RenderSystem::Get().lastFrame().particles.empty());
    puff.Play();
    Frames(1);
    ASSERT_EQ(RenderSystem::Get().lastFrame().particles.size(), 1u);
    EXPECT_EQ(puff.system().particles()[0].position, glm::vec3(4, 0, 0));
    RunFor(1.0);  // the puff has faded and nothing more is drawn
    EXPECT_FALSE(puff.isAlive());
    EXPECT_TRUE(RenderSystem::Get().lastFrame().particles.empty());
}

TEST_F(RenderSystemTest, AOneOffEffectGoesWithItsLastParticle) {
    GameObject& boom = GameObject::Create("Boom");
    ParticleEmitter& fx = boom.AddComponent<ParticleEmitter>();
    fx.SetSettings(ParticleSettings::Puff());
    fx.destroyWhenDone = true;
    fx.Play();
    // The Ref turns false once the object is destroyed, whereas boom and fx must not be touched
    // after that. At 0.3 seconds the puff still lives; by 1.3 seconds it has gone and taken the
    // object along.
    const Ref<GameObject> object(&boom);
    RunFor(0.3);
    EXPECT_TRUE(object);
    RunFor(1.0);
    EXPECT_FALSE(object);
}

TEST_F(RenderSystemTest, OffscreenWindowScreenshotShowsTheLitBoxAndTheOverlay) {
    Window::Options options;
    options.width = 90;
    options.height = 195;
    options.hidden = true;
    RenderSystem::Get().SetWindowOptions(options);
    RenderSystem::Get().Start(false);
    if (!RenderSystem::Get().window()) GTEST_SKIP() << "no GL context";
    EXPECT_FALSE(RenderSystem::Get().backend()->isNull());
    EXPECT_EQ(Screen::size(), RenderSystem::Get().window()->drawableSize());
    AddBox("Box", {0, 0, 0});
    // The UI draws on top of the scene: a magenta corner.
    bool drew = false;
    const int overlay = RenderSystem::Get().AddOverlay(0, [&](bool drawing) {
        drew = drawing;
        // The scissor limits the clear to the 8 x 8 corner at GL's origin, the bottom-left. It is
        // switched off again so that later clears cover the whole target.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 8, 8);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    Frames(1);
    // The callback holds a reference to the local drew, so it is removed while that variable still
    // exists.
    RenderSystem::Get().RemoveOverlay(overlay);
    EXPECT_TRUE(drew);

    // The process id keeps test runs at the same time from sharing a directory.
    const auto dir = std::filesystem::temp_directory_path() / ("render_system_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "frame.png").string();
    ASSERT_TRUE(RenderSystem::Get().SaveScreenshot(path));
    const Image shot = Image::Load(path);
    // The image is in memory by now, and the size checks below leave the test early when they
    // fail, so the directory goes first.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(shot.width(), 90);
    ASSERT_EQ(shot.height(), 195);
    // Image rows count from the top while GL counts from the bottom: the overlay's rows 0 to 7
    // become image rows 187 to 194, which is why it is looked for at y = 192.
    const glm::u8vec4 middle = shot.At(45, 97);
    EXPECT_GT(middle.x, 200);  // the red face towards the light
    EXPECT_LT(middle.z, 30);
    EXPECT_EQ(shot.At(80, 10), glm::u8vec4(0, 0, 0, 255));     // background above the box
    EXPECT_EQ(shot.At(2, 192), glm::u8vec4(255, 0, 255, 255));  // overlay at the bottom-left
    // Counts pixels that are red but not blue. The magenta corner has full blue, so its 64 pixels
    // do not help to reach the limit.
    int lit = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) lit += shot.At(x, y).x > 100 && shot.At(x, y).z < 30;
    EXPECT_GT(lit, 500);  // a box, not a speck
}

}  // namespace
}  // namespace engine
