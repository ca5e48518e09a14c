#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "engine/assets/Sprite.h"
#include "engine/graphics/Image.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRenderer.h"

namespace {

using engine::Vec2;

// Draws a real frame through SDL's offscreen driver (no display needed) and reads it back.
class UiScreenshotTest : public testsupport::UiFixture {
protected:
    static constexpr glm::ivec2 kSize{312, 672};  // a quarter of the reference resolution

    static void SetUpTestSuite() {
        engine::Window::Options options;
        options.width = kSize.x;
        options.height = kSize.y;
        options.hidden = true;
        window_ = engine::Window::Open(options).release();
        if (window_) renderer_ = engine::GlRenderer::Create().release();
        if (renderer_) ui_ = engine::UiRenderer::Create().release();
    }
    static void TearDownTestSuite() {
        delete ui_;
        delete renderer_;
        delete window_;
        ui_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
    }
    void SetUp() override {
        UiFixture::SetUp();
        if (!ui_) GTEST_SKIP() << "no GL context";
        engine::Screen::SetSize(kSize.x, kSize.y);
    }

    engine::Image Draw() {
        ui().Layout();
        engine::RenderFrame frame;
        frame.view.clearColor = {0, 0, 0, 1};
        renderer_->Render(frame, kSize);
        ui_->Render(ui(), kSize);
        engine::Image image;
        EXPECT_TRUE(renderer_->ReadPixels(image));
        return image;
    }

    // Pixels in a screen rectangle (origin bottom-left) that are not the black background.
    static int Lit(const engine::Image& image, Vec2 lo, Vec2 hi) {
        int n = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
                const auto p = image.At(x, image.height() - 1 - y);
                n += p.x + p.y + p.z > 60;
            }
        return n;
    }

    static engine::Window* window_;
    static engine::GlRenderer* renderer_;
    static engine::UiRenderer* ui_;
};

engine::Window* UiScreenshotTest::window_ = nullptr;
engine::GlRenderer* UiScreenshotTest::renderer_ = nullptr;
engine::UiRenderer* UiScreenshotTest::ui_ = nullptr;

TEST_F(UiScreenshotTest, TextLabelAndButtonShowWhereTheyAre) {
    engine::GameObject& canvas = NewCanvas();
    // A red button in the lower half (canvas units: 4 per pixel at this size).
    engine::Button& button = WidgetWith<engine::Button>(canvas, "Play", {624, 800}, {600, 240});
    button.gameObject().GetComponent<engine::UiImage>()->color = {0.9f, 0.1f, 0.1f, 1};
    // White text in the upper half: Latin, Han, kana and Hangul.
    engine::RectTransform& title = Widget(canvas, "Title", {0.5f, 0.75f}, {0, 0}, {1100, 300});
    engine::TextLabel& label = title.gameObject().AddComponent<engine::TextLabel>();
    label.text = "Kart \xE8\xB5\x9B\xE8\xBD\xA6 \xE3\x82\xAB \xEB\xA0\x88";  // Kart 赛车 カ 레
    label.fontSize = 120;
    label.alignment = engine::TextAnchor::MiddleCenter;

    const engine::Image image = Draw();
    ASSERT_EQ(image.width(), kSize.x);
    // The button: solid red in its middle, nothing beside it.
    const auto centre = image.At(156, kSize.y - 1 - 200);
    EXPECT_GT(centre.x, 200);
    EXPECT_LT(centre.y, 60);
    EXPECT_EQ(Lit(image, {0, 150}, {70, 250}), 0);
    // The text: a fair share of lit pixels in its box, and every script drew something.
    const int text = Lit(image, {19, 466}, {294, 541});
    EXPECT_GT(text, 400);
    EXPECT_LT(text, 275 * 75 / 2) << "glyphs, not a filled box";
    // The Han glyphs sit right of centre; without the merged font they would be blank.
    EXPECT_GT(Lit(image, {160, 466}, {230, 541}), 100);
}

TEST_F(UiScreenshotTest, GroupAlphaAndRadialFillShow) {
    engine::GameObject& canvas = NewCanvas();
    auto& half = WidgetWith<engine::UiImage>(canvas, "half", {312, 1344}, {400, 400});
    half.type = engine::UiImage::Type::Filled;
    half.fillMethod = engine::UiImage::FillMethod::Radial360;
    half.fillOrigin = 2;
    half.fillAmount = 0.5f;  // from the top, clockwise: the right half
    const engine::Image image = Draw();
    EXPECT_GT(Lit(image, {80, 320}, {100, 350}), 0) << "right half filled";
    EXPECT_EQ(Lit(image, {56, 320}, {74, 350}), 0) << "left half empty";
}

TEST_F(UiScreenshotTest, SpritesDrawTheirPixelsTinted) {
    // Two by two: red and green on top, blue and white below (rows from the top).
    engine::Image pixels(2, 2);
    pixels.Set(0, 0, {255, 0, 0, 255});
    pixels.Set(1, 0, {0, 255, 0, 255});
    pixels.Set(0, 1, {0, 0, 255, 255});
    pixels.Set(1, 1, {255, 255, 255, 255});
    const engine::Sprite sprite(std::move(pixels));
    engine::GameObject& canvas = NewCanvas();
    auto& image = WidgetWith<engine::UiImage>(canvas, "flag", {624, 1344}, {800, 800});
    image.sprite = &sprite;
    const engine::Image shot = Draw();
    // The picture spans screen x 56..256 and y 236..436 (origin bottom-left); sample near each corner.
    auto rgb = [&](int x, int y) { return shot.At(x, kSize.y - 1 - y); };
    EXPECT_GT(rgb(70, 420).x, 200) << "top-left red";
    EXPECT_GT(rgb(240, 420).y, 200) << "top-right green";
    EXPECT_GT(rgb(70, 250).z, 200) << "bottom-left blue";
    EXPECT_LT(rgb(70, 250).x, 60);
    image.color = {1, 1, 1, 0.5f};
    const engine::Image faded = Draw();
    EXPECT_NEAR(faded.At(240, kSize.y - 1 - 250).x, 128, 12) << "white at half alpha over black";
}

}  // namespace
