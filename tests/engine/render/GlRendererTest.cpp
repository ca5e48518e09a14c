/*
 * Draws small scenes through a real GL context and judges them by the pixels read back and by the
 * renderer's own counts. One window and one renderer serve the whole suite, while each test has a
 * frame of its own: SetUp gives it a camera, a light and no fog, the test adds items, and Draw
 * renders it and reads the image. Items hold plain pointers to meshes and materials on the test's
 * stack, so these must live until the last draw that uses them. The quality level is shared state
 * outside the fixture, so a test that changes it has to reset it.
 */
#include <gtest/gtest.h>

#include <GL/glcorearb.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

// The window, the drawn frame and the pixel checks all use this one size, so a probe needs no
// scaling; the centre is pixel (45, 97).
constexpr glm::ivec2 kSize{90, 195};

// One hidden window for the suite: the offscreen driver when there is no display.
class GlRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Window::Options options;
        options.width = kSize.x;
        options.height = kSize.y;
        options.hidden = true;
        // The static pointers own what is released into them and TearDownTestSuite deletes it. If
        // no window opens, renderer_ stays null and SetUp skips each test.
        window_ = Window::Open(options).release();
        if (window_) renderer_ = GlRenderer::Create().release();
    }
    static void TearDownTestSuite() {
        // The renderer goes before the window, because its GL objects live in the context that
        // came with the window.
        delete renderer_;
        renderer_ = nullptr;
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        // A skip in SetUp also keeps the test's body from running, so the tests can use renderer_
        // without checking it.
        if (!renderer_) GTEST_SKIP() << "no GL context";
        frame_.Clear();
        // With no rotation the camera looks along +Z, so a unit box at the origin shows its z =
        // -0.5 face, 4.5 units away.
        frame_.view.position = {0.0f, 0.0f, -5.0f};
        frame_.view.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        frame_.view.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        frame_.light = {};
        frame_.light.direction = {0.0f, 0.0f, 1.0f};  // straight from behind the camera
        frame_.light.color = glm::vec3(1.0f);
        // Without ambient light a face turned away from the light, or one in shadow, is black,
        // which lets the tests tell lit from unlit by brightness alone.
        frame_.light.ambient = glm::vec3(0.0f);
        frame_.fog = {};
    }

    // A second renderer (its own GL objects; drawing into its own frame or the window's) draws the frame
    // pixel for pixel as `first`.
    void ExpectAnotherRendererDraws(const Image& first, bool intoWindow = false) {
        // Whatever the first renderer has uploaded is of no use to this one, so meshes and
        // pictures must be uploaded afresh. That is how the tests reach data that was let go after
        // the first upload.
        std::unique_ptr<GlRenderer> again = GlRenderer::Create(intoWindow);
        ASSERT_NE(again, nullptr);
        again->Render(frame_, kSize);
        Image second;
        ASSERT_TRUE(again->ReadPixels(second));
        for (int y = 0; y < kSize.y; ++y)
            for (int x = 0; x < kSize.x; ++x) ASSERT_EQ(second.At(x, y), first.At(x, y)) << x << "," << y;
    }

    Image Draw() {
        renderer_->Render(frame_, kSize);
        Image image;
        // This is an EXPECT because an ASSERT returns without a value, which a function returning
        // an Image can't do.
        EXPECT_TRUE(renderer_->ReadPixels(image));
        return image;
    }
    // A pixel counts when its three colours add up to more than 30: (10, 10, 10) does not count,
    // (11, 10, 10) does. Alpha is left out, since the clear colour is black with full alpha.
    static int CountLit(const Image& image) {
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.At(x, y).x + image.At(x, y).y + image.At(x, y).z > 30) ++lit;
        return lit;
    }

    static Window* window_;
    static GlRenderer* renderer_;
    RenderFrame frame_;
};

Window* GlRendererTest::window_ = nullptr;
GlRenderer* GlRendererTest::renderer_ = nullptr;

TEST_F(GlRendererTest, LitBoxShowsInTheMiddleOnTheClearColour) {
    const Mesh box = Primitives::Box();
    const Material red(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    frame_.items.push_back({&box, &red, glm::mat4(1.0f)});
    const Image image = Draw();
    ASSERT_EQ(image.width(), kSize.x);
    ASSERT_EQ(image.height(), kSize.y);
    const glm::u8vec4 centre = image.At(kSize.x / 2, kSize.y / 2);
    EXPECT_GT(centre.x, 200);  // the face towards the light is fully lit
    EXPECT_LT(centre.y, 20);
    const glm::u8vec4 corner = image.At(2, 2);
    // The alpha is part of the check: the clear colour's 1.0 must come back as 255.
    EXPECT_EQ(corner, glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
    // Six faces of two triangles each, counted before any culling of the faces turned away.
    EXPECT_EQ(renderer_->stats().triangles, 12);
}

TEST_F(GlRendererTest, LightAngleShadesFaces) {
    const Mesh box = Primitives::Box();
    const Material white(glm::vec4(1.0f));
    frame_.items.push_back({&box, &white, glm::mat4(1.0f)});
    // The direction is not of unit length, so the shading has to normalise it: (0, -1, 1) against
    // the face's normal (0, 0, -1) gives 1 / sqrt(2) = 0.7071, or about 180 of 255. The value is
    // compared without any gamma curve.
    frame_.light.direction = {0.0f, -1.0f, 1.0f};  // 45 degrees onto the face we see
    const int grazing = Draw().At(kSize.x / 2, kSize.y / 2).x;
    // A disabled light must add nothing although its colour is still white, so only the ambient
    // 0.2 is left: 0.2 * 255 = 51.
    frame_.light.enabled = false;
    frame_.light.ambient = glm::vec3(0.2f);
    const int ambientOnly = Draw().At(kSize.x / 2, kSize.y / 2).x;
    EXPECT_NEAR(grazing, 255 * 0.7071, 4);
    EXPECT_NEAR(ambientOnly, 255 * 0.2, 3);
}

TEST_F(GlRendererTest, BackFacesAreCulled) {
    const Mesh plane = Primitives::Plane(2.0f, 2.0f);  // faces +Y
    const Material white(glm::vec4(1.0f));
    // Turning +Y by -90 degrees about X gives -Z, which points at the camera; +90 degrees gives
    // +Z, away from it.
    const glm::mat4 towardsCamera = glm::mat4_cast(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    const glm::mat4 away = glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    frame_.items.push_back({&plane, &white, towardsCamera});
    EXPECT_GT(CountLit(Draw()), 100);
    frame_.items[0].model = away;
    EXPECT_EQ(CountLit(Draw()), 0);
}

TEST_F(GlRendererTest, NarrowerFieldOfViewShowsTheBoxBigger) {
    const Mesh box = Primitives::Box();
    const Material white(glm::vec4(1.0f));
    frame_.items.push_back({&box, &white, glm::mat4(1.0f)});
    frame_.view.fieldOfView = 60.0f;
    const int wide = CountLit(Draw());
    frame_.view.fieldOfView = 30.0f;
    const int narrow = CountLit(Draw());
    // Size on screen goes with 1 / tan(fov / 2). From 60 to 30 degrees that is 0.577 / 0.268,
    // about 2.15 times each way and 4.6 times the area, so a factor of 3 leaves room for the
    // edges.
    EXPECT_GT(narrow, wide * 3);
}

TEST_F(GlRendererTest, FogFadesDistantObjectsToTheFogColour) {
    const Mesh box = Primitives::Box();
    const Material white(glm::vec4(1.0f));
    frame_.items.push_back({&box, &white, glm::mat4(1.0f)});
    frame_.fog.color = {0.0f, 0.0f, 1.0f};
    frame_.fog.start = 1.0f;
    frame_.fog.end = 3.0f;  // the front face is 4.5 away: all fog
    frame_.fog.enabled = true;
    glm::u8vec4 fogged = Draw().At(kSize.x / 2, kSize.y / 2);
    EXPECT_LT(fogged.x, 10);
    EXPECT_GT(fogged.z, 245);
    frame_.fog.enabled = false;
    EXPECT_GT(Draw().At(kSize.x / 2, kSize.y / 2).x, 245);

    Material sky(glm::vec4(1.0f));
    sky.SetFogged(false);  // what stands at the horizon keeps its colour
    // Only the material changes; the box stays beyond the end of the fog, so its white can only
    // come from the material opting out.
    frame_.items.back().material = &sky;
    frame_.fog.enabled = true;
    EXPECT_GT(Draw().At(kSize.x / 2, kSize.y / 2).x, 245);
}

TEST_F(GlRendererTest, ATextureTintsTheSurfaceOnItsUvOrProjectedFromTheWorld) {
    // Left half red, right half green.
    Image picture(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) picture.Set(x, y, x < 2 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 255, 0, 255));
    const Sprite sprite(picture);
    const Mesh box = Primitives::Box();
    Material material(glm::vec4(1.0f));
    // Unlit shading keeps the light out of the result, so the probes see the picture's own
    // colours.
    material.SetShading(Material::Shading::Unlit);
    frame_.items.push_back({&box, &material, glm::mat4(1.0f)});
    // Both probes must land on the front face, on either side of x = 0, where the world mapping
    // changes from one half of the picture to the other.
    const int left = kSize.x / 2 - 8, right = kSize.x / 2 + 8, middle = kSize.y / 2;

    material.SetTexture(&sprite, Material::Mapping::MeshUv);
    Image image = Draw();
    bool red = false, green = false;  // whichever way the face's uv runs, both halves show on it
    // Probes a grid of 5 by 5 points, 4 pixels apart, around the centre.
    for (int dy = -8; dy <= 8; dy += 4)
        for (int dx = -8; dx <= 8; dx += 4) {
            const glm::u8vec4 c = image.At(kSize.x / 2 + dx, middle + dy);
            red = red || (c.x > 200 && c.y < 50);
            green = green || (c.y > 200 && c.x < 50);
        }
    EXPECT_TRUE(red && green);

    // One repeat per unit from the world's origin: the face's left half (x < 0) shows the picture's right half.
    material.SetTexture(&sprite, Material::Mapping::World, glm::vec2(1.0f));
    image = Draw();
    // The world position wraps into the picture: x = -0.2 becomes u = 0.8, in the green half,
    // while x = 0.2 stays u = 0.2, in the red half.
    EXPECT_GT(image.At(left, middle).y, 200);
    EXPECT_GT(image.At(right, middle).x, 200);

    material.SetTexture(nullptr);
    // Blue tells the two cases apart: neither half of the picture has any, while the plain white
    // colour has it in full.
    EXPECT_GT(Draw().At(left, middle).z, 200) << "without a texture the colour alone";
}

TEST_F(GlRendererTest, APictureLetGoAfterUploadDrawsTheSameWhenUploadedAgain) {
    // Left half red, right half green, from a file as the resource tree loads pictures.
    Image picture(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) picture.Set(x, y, x < 2 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 255, 0, 255));
    // The process id keeps test runs going on at the same time from writing each other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gl_renderer_picture_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(picture.WritePng(file.string()));
    std::string error;
    // The sprite has to come from a file: that is what lets it drop its pixels after the upload
    // and decode them again when they are needed.
    const std::shared_ptr<Sprite> sprite = Sprite::FromFile(file, error);
    ASSERT_NE(sprite, nullptr) << error;
    const Mesh box = Primitives::Box();
    Material material(glm::vec4(1.0f));
    material.SetShading(Material::Shading::Unlit);
    material.SetTexture(sprite.get(), Material::Mapping::World, glm::vec2(1.0f));
    frame_.items.push_back({&box, &material, glm::mat4(1.0f)});

    const Image first = Draw();
    EXPECT_FALSE(sprite->decoded()) << "the texture holds the picture";
    EXPECT_EQ(CountLit(Draw()), CountLit(first));
    EXPECT_FALSE(sprite->decoded()) << "drawn again from the texture, not decoded again";

    // Another renderer (a context made again) decodes the picture once more, and it draws the same.
    ExpectAnotherRendererDraws(first);
    EXPECT_EQ(sprite->image().At(3, 0), glm::u8vec4(0, 255, 0, 255)) << "read on the CPU, it is decoded again";

    // A picture changed in code is uploaded again and kept: the file no longer holds it.
    Sprite& changed = *sprite;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) changed.image().Set(x, y, glm::u8vec4(0, 0, 255, 255));
    EXPECT_GT(Draw().At(kSize.x / 2, kSize.y / 2).z, 200);
    EXPECT_TRUE(sprite->decoded());
    // The file can go only now, because the second renderer and the read on the CPU above both
    // decode from it.
    std::filesystem::remove(file);
}

TEST_F(GlRendererTest, AMeshThatCanBeMadeAgainLetsItsDataGoOnceUploadedAndDrawsTheSame) {
    Mesh box;
    box.SetData(Primitives::Box().vertices(), Primitives::Box().indices());
    // The source is what allows the mesh to drop its data: it must give back the same vertices and
    // indices each time, or a later upload would draw something else.
    box.SetSource([](std::vector<Vertex>& v, std::vector<uint32_t>& i) {
        const Mesh again = Primitives::Box();
        v = again.vertices();
        i = again.indices();
    });
    const Material red(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    frame_.items.push_back({&box, &red, glm::mat4(1.0f)});
    const Image first = Draw();
    EXPECT_FALSE(box.dataHeld()) << "the buffers hold it";
    EXPECT_EQ(renderer_->stats().triangles, 12);
    EXPECT_EQ(CountLit(Draw()), CountLit(first));
    EXPECT_FALSE(box.dataHeld()) << "drawn again from the buffers";

    // Another renderer (a context made again) has the mesh made again, and it draws the same.
    ExpectAnotherRendererDraws(first);
}

TEST_F(GlRendererTest, TransparentMaterialBlendsOverWhatIsBehind) {
    const Mesh box = Primitives::Box();
    const Material blue(glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    Material ghost(glm::vec4(1.0f, 0.0f, 0.0f, 0.25f));
    // Unlit, so the ghost adds exactly its own red and the blend can be worked out.
    ghost.SetShading(Material::Shading::Unlit);
    // The ghost is listed first but nearer: it must still draw after the opaque box behind it.
    frame_.items.push_back({&box, &ghost, glm::mat4(1.0f)});
    frame_.items.push_back({&box, &blue, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 2))});
    const glm::u8vec4 c = Draw().At(kSize.x / 2, kSize.y / 2);
    // The ghost's alpha of 0.25 gives red 0.25 * 255 = 64 and leaves 0.75 * 255 = 191 of the fully
    // lit blue behind it. Drawn in list order, the ghost would blend with the black background
    // instead.
    EXPECT_NEAR(c.x, 64, 3);
    EXPECT_NEAR(c.z, 191, 3);
}

TEST_F(GlRendererTest, ParticlesDrawAsQuads) {
    ParticleSettings settings = ParticleSettings::Puff();
    // Without speed the quads stay at the emitter, in the middle of the view, and equal start and
    // end values make their look independent of age.
    settings.speedMin = settings.speedMax = 0.0f;
    settings.startColor = settings.endColor = glm::vec4(1.0f);
    settings.startSize = settings.endSize = 1.0f;
    ParticleSystem puff(settings);
    puff.Play();
    frame_.particles.push_back(&puff);
    EXPECT_GT(CountLit(Draw()), 50);
    // The system is never updated, so no particle has aged and the whole burst is still there to
    // be counted.
    EXPECT_EQ(renderer_->stats().particles, settings.burst);
}

TEST_F(GlRendererTest, ScreenshotWritesThePngOfTheLastFrame) {
    const Mesh sphere = Primitives::Sphere();
    const Material green(glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    frame_.items.push_back({&sphere, &green, glm::mat4(1.0f)});
    const Image drawn = Draw();
    const auto dir = std::filesystem::temp_directory_path() / ("render_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(renderer_->SaveScreenshot(path));
    const Image read = Image::Load(path);
    ASSERT_EQ(read.width(), drawn.width());
    ASSERT_EQ(read.height(), drawn.height());
    // PNG loses nothing, so the pixel must be equal, not just near.
    EXPECT_EQ(read.At(kSize.x / 2, kSize.y / 2), drawn.At(kSize.x / 2, kSize.y / 2));
    EXPECT_GT(read.At(kSize.x / 2, kSize.y / 2).y, 200);
    std::filesystem::remove_all(dir);
}

TEST_F(GlRendererTest, ChangedMeshIsUploadedAgain) {
    Mesh mesh = Primitives::Box();
    const Material white(glm::vec4(1.0f));
    frame_.items.push_back({&mesh, &white, glm::mat4(1.0f)});
    const int before = CountLit(Draw());
    // The frame still points at the same Mesh object, so the renderer can't go by the address
    // alone: it has to notice that the contents changed.
    mesh = Primitives::Box(glm::vec3(0.2f));
    EXPECT_LT(CountLit(Draw()), before / 4);
}

TEST_F(GlRendererTest, QualityLevelsSetSamplingScaleAndShadows) {
    // A red box in front of a white wall; the light comes slanted from behind the camera, so the box's
    // shadow falls on the wall below and to the right of it.
    const Mesh box = Primitives::Box();
    const Material red(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    const Material white(glm::vec4(1.0f));
    frame_.items.push_back({&box, &red, glm::mat4(1.0f)});
    // The scale applies before the move, so the wall is 0.2 thick around z = 2 and its front face
    // is at z = 1.9, where both probes lie.
    frame_.items.push_back({&box, &white, glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 2)),
                                                     glm::vec3(10.0f, 10.0f, 0.2f))});
    frame_.light.direction = {0.5f, -0.5f, 1.0f};
    // Going back against the light from here by 1.9 gives (0.3, -0.3, 0), inside the box, so the
    // point is shadowed. The same step from the other probe gives (-2.2, 2.2, 0), well clear of
    // it.
    const glm::vec3 inShadow = frame_.view.WorldToScreen({1.25f, -1.25f, 1.9f}, kSize);
    const glm::vec3 inLight = frame_.view.WorldToScreen({-1.25f, 1.25f, 1.9f}, kSize);
    // Screen y counts up from the bottom and image rows count down from the top, so y = 0 is row
    // 194.
    const auto at = [](const Image& image, glm::vec3 p) {
        return image.At(static_cast<int>(p.x), kSize.y - 1 - static_cast<int>(p.y)).x;
    };

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    struct Case {
        int level;
        int samples;
        float scale;
        bool shadows;
    };
    // At level 0 the scene is drawn at 0.75 of 90 by 195, rounded to 68 by 146, and then fills the
    // full frame.
    const Case cases[] = {{0, 1, 0.75f, false}, {1, 2, 1.0f, false}, {2, 4, 1.0f, true}};
    for (const Case& c : cases) {
        // The renderer is kept across levels, so it has to take up the new samples, scale and
        // shadows at its next Render.
        QualitySettings::SetQualityLevel(c.level);
        const Image image = Draw();
        {
            SCOPED_TRACE(c.level);
            ExpectAnotherRendererDraws(image, /*intoWindow=*/true);  // the window has no depth buffer of its own
        }
        ASSERT_EQ(image.width(), kSize.x) << c.level;  // the frame keeps the window's size
        // The driver's limit caps the samples asked for, and one sample is the least there can be.
        EXPECT_EQ(renderer_->sceneSamples(), std::min(c.samples, std::max(1, maxSamples))) << c.level;
        EXPECT_EQ(renderer_->sceneSize(), glm::ivec2(glm::round(glm::vec2(kSize) * c.scale))) << c.level;
        EXPECT_EQ(renderer_->shadowsDrawn(), c.shadows) << c.level;
        EXPECT_GT(at(image, inLight), 150) << c.level;
        if (c.shadows)
            EXPECT_LT(at(image, inShadow), 40) << c.level;
        else
            EXPECT_GT(at(image, inShadow), 150) << c.level;
        EXPECT_GT(image.At(kSize.x / 2, kSize.y / 2).x, 200) << c.level;  // the box itself
    }
    // The level outlives this test, so without the reset the tests after it would draw at the last
    // level.
    QualitySettings::Reset();
}

TEST_F(GlRendererTest, AFrameDrawnIntoTheWindowReadsBackOnlyUntilItIsPresented) {
    const Mesh box = Primitives::Box();
    const Material red(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    frame_.items.push_back({&box, &red, glm::mat4(1.0f)});
    std::unique_ptr<GlRenderer> window = GlRenderer::Create(/*intoWindow=*/true);
    ASSERT_NE(window, nullptr);
    window->Render(frame_, kSize);
    Image image;
    ASSERT_TRUE(window->ReadPixels(image));
    EXPECT_GT(image.At(kSize.x / 2, kSize.y / 2).x, 200);
    window->Present(kSize);
    EXPECT_FALSE(window->ReadPixels(image));  // the window keeps nothing once it is shown
    // The suite's renderer draws into a frame of its own, which presenting copies from but does
    // not give up.
    renderer_->Render(frame_, kSize);
    renderer_->Present(kSize);
    EXPECT_TRUE(renderer_->ReadPixels(image));  // a frame of the renderer's own stays
}

}  // namespace
}  // namespace engine
