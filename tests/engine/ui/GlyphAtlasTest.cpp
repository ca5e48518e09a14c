/*
 * Draws glyphs into a small atlas, uploads it to a real GL texture and reads the texels back, to
 * show that space reused after the atlas ran full holds no remains of earlier glyphs. One hidden
 * window supplies the GL context for the whole suite, while fonts and texture belong to a single
 * test. The same glyph is rendered in an untouched atlas and in a refilled one, and both are
 * compared with their one-texel border.
 */
#include <gtest/gtest.h>

#include <GL/glcorearb.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <vector>

#include "engine/render/Window.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {
namespace {

// The atlas keeps no copy of what it uploaded: what a glyph draws from is only what the texture holds.
class GlyphAtlasTest : public ::testing::Test {
protected:
    static constexpr int kSide = 64;

    static void SetUpTestSuite() {
        Window::Options options;
        options.width = 32;
        options.height = 32;
        options.hidden = true;
        window_ = Window::Open(options).release();
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }
    // The order matters: GL calls need the window's context, so its absence is checked before a
    // texture is made. TearDown runs after a skip too, and texture_ is then still 0, which keeps
    // it from calling GL.
    void SetUp() override {
        if (!window_) GTEST_SKIP() << "no GL context";
        if (!fonts_.Load()) GTEST_SKIP() << "no fonts";
        glGenTextures(1, &texture_);
    }
    void TearDown() override {
        if (texture_) glDeleteTextures(1, &texture_);
    }

    uint32_t GlyphOf(char32_t c) { return FT_Get_Char_Index(fonts_.RasterFace(0), c); }

    // Uploads pending changes before reading, so the result is what drawing would sample. The
    // atlas must be kSide by kSide, because the buffer has room for exactly that many one-byte
    // texels.
    std::vector<uint8_t> Texels(GlyphAtlas& atlas) {
        atlas.Upload(texture_);
        std::vector<uint8_t> texels(kSide * kSide);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, texels.data());
        return texels;
    }

    // The glyph's texels with the ring of one texel around them, row by row.
    static std::vector<uint8_t> Around(const std::vector<uint8_t>& texels, const GlyphAtlas::Glyph& g) {
        // Adding 0.5 before the cast rounds to the nearest texel: a uvMin.x of 0.125 is texel 8,
        // and the ring starts at 7. The upper bounds are exclusive. A ring texel outside the
        // picture counts as 0, so a glyph in a corner compares like any other.
        const int x0 = static_cast<int>(g.uvMin.x * kSide + 0.5f) - 1, y0 = static_cast<int>(g.uvMin.y * kSide + 0.5f) - 1;
        const int x1 = static_cast<int>(g.uvMax.x * kSide + 0.5f) + 1, y1 = static_cast<int>(g.uvMax.y * kSide + 0.5f) + 1;
        std::vector<uint8_t> out;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                out.push_back(x >= 0 && y >= 0 && x < kSide && y < kSide ? texels[y * kSide + x] : 0);
        return out;
    }

    static Window* window_;
    FontLibrary fonts_;
    unsigned texture_ = 0;
};

Window* GlyphAtlasTest::window_ = nullptr;

TEST_F(GlyphAtlasTest, AGlyphPlacedOverAnEmptiedPictureDrawsAsInAFreshOne) {
    // Reference: the glyph alone in a fresh atlas.
    GlyphAtlas fresh(fonts_, kSide, kSide);
    const GlyphAtlas::Glyph* alone = fresh.Get(0, GlyphOf(U'o'), 20.0f);
    ASSERT_NE(alone, nullptr);
    const std::vector<uint8_t> expected = Around(Texels(fresh), *alone);
    // A new texture name keeps the first atlas's texels out of the second half of the test.
    glDeleteTextures(1, &texture_);
    glGenTextures(1, &texture_);

    // Large glyphs fill the picture (and the texture) until it runs full; emptied, it takes the small one
    // where the large ones were.
    GlyphAtlas atlas(fonts_, kSide, kSide);
    const char32_t large[] = {U'M', U'W', U'@', U'#', U'B', U'Q', U'H', U'K'};
    bool full = false;
    // Sizes go 40, 70, 100, 130, and the short-circuit stops asking for glyphs at the first
    // refusal.
    for (int round = 0; round < 4 && !full; ++round)
        for (char32_t c : large) full = full || !atlas.Get(0, GlyphOf(c), 40.0f + 30.0f * round);
    ASSERT_TRUE(full);
    // Called for its upload alone: the large glyphs have to be in the texture before the atlas is
    // emptied, or nothing old could show through.
    Texels(atlas);
    EXPECT_EQ(atlas.Get(0, GlyphOf(U'o'), 20.0f), nullptr) << "a full picture takes nothing until the frame ends";
    atlas.EndFrame();
    const GlyphAtlas::Glyph* reused = atlas.Get(0, GlyphOf(U'o'), 20.0f);
    ASSERT_NE(reused, nullptr);
    EXPECT_TRUE(atlas.dirty());
    const std::vector<uint8_t> texels = Texels(atlas);
    EXPECT_FALSE(atlas.dirty());
    const std::vector<uint8_t> got = Around(texels, *reused);
    EXPECT_EQ(got, expected);

    // Equal pictures could both be blank or both have a dirty border, so the sums check that the
    // inside has coverage and the ring has none. The size assertion guards the indexing below.
    int ink = 0, ring = 0;
    const int w = static_cast<int>(alone->size.x) + 2, h = static_cast<int>(alone->size.y) + 2;
    ASSERT_EQ(static_cast<int>(got.size()), w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            (edge ? ring : ink) += got[y * w + x];
        }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(ring, 0) << "filtering at the glyph's edge reads clear texels, not the glyphs drawn before";
}

}  // namespace
}  // namespace engine
