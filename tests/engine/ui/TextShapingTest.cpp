#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <hb.h>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextShaper.h"

// Shaping and fitting with the installed fonts.
namespace {

using engine::FontLibrary;
using engine::ShapedLine;

class TextShapingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fonts_ = new FontLibrary();
        ASSERT_TRUE(fonts_->Load());
        shaper_ = new engine::TextShaper(*fonts_);
        layout_ = new engine::TextLayout(*shaper_);
    }
    static void TearDownTestSuite() {
        delete layout_;
        delete shaper_;
        delete fonts_;
    }

    static ShapedLine Shape(const std::string& utf8) {
        std::u32string text;
        engine::TextShaper::Decode(utf8, text);
        ShapedLine line;
        shaper_->Shape(text, line);
        return line;
    }
    static std::vector<uint32_t> Clusters(const ShapedLine& line) {
        std::vector<uint32_t> out;
        for (const auto& g : line.glyphs) out.push_back(g.cluster);
        return out;
    }
    // The glyph a face gives a code point on its own.
    static uint32_t Nominal(int face, char32_t c) {
        hb_codepoint_t glyph = 0;
        hb_font_get_nominal_glyph(fonts_->ShapingFont(face), c, &glyph);
        return glyph;
    }

    static FontLibrary* fonts_;
    static engine::TextShaper* shaper_;
    static engine::TextLayout* layout_;
};

FontLibrary* TextShapingTest::fonts_ = nullptr;
engine::TextShaper* TextShapingTest::shaper_ = nullptr;
engine::TextLayout* TextShapingTest::layout_ = nullptr;

TEST_F(TextShapingTest, ArabicRunsRightToLeftWithItsLettersJoined) {
    // "كتاب" (book): kaf, teh, alef, beh. Drawn from the left: beh alone (alef never joins the letter after
    // it), alef joined on its right, teh joined on both sides, kaf joined on its left.
    const ShapedLine word = Shape("\u0643\u062A\u0627\u0628");
    EXPECT_TRUE(word.rightToLeft);
    ASSERT_EQ(word.glyphs.size(), 4u);
    EXPECT_EQ(Clusters(word), (std::vector<uint32_t>{3, 2, 1, 0}));
    const int arabic = word.glyphs[0].face;
    EXPECT_EQ(arabic, fonts_->FaceFor(U'\u0643', FontLibrary::Cjk::Chinese));
    // The isolated beh is the letter's own glyph; the others are the joined forms.
    EXPECT_EQ(word.glyphs[0].glyph, Nominal(arabic, U'\u0628'));
    const char32_t letters[] = {U'\u0627', U'\u062A', U'\u0643'};
    const char32_t forms[] = {U'\uFE8E', U'\uFE98', U'\uFEDB'};  // final alef, medial teh, initial kaf
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(word.glyphs[i + 1].glyph, Nominal(arabic, forms[i])) << i;
        EXPECT_NE(word.glyphs[i + 1].glyph, Nominal(arabic, letters[i])) << i;
    }
    for (size_t i = 1; i < 4; ++i) EXPECT_GT(word.glyphs[i].x, word.glyphs[i - 1].x);

    // Left-to-right text inside stays in its own order, and stands where the reading reaches it: after
    // (left of) the Arabic word that comes before it.
    const ShapedLine mixed = Shape("\u0639\u064A\u0646\u0629 A/B");
    EXPECT_TRUE(mixed.rightToLeft);
    const std::vector<uint32_t> clusters = Clusters(mixed);
    ASSERT_GE(clusters.size(), 8u);
    EXPECT_EQ(std::vector<uint32_t>(clusters.begin(), clusters.begin() + 3), (std::vector<uint32_t>{5, 6, 7}));
    EXPECT_EQ(clusters.back(), 0u);
}

TEST_F(TextShapingTest, HebrewRunsRightToLeft) {
    const ShapedLine word = Shape("\u05E9\u05DC\u05D5\u05DD");  // "שלום"
    EXPECT_TRUE(word.rightToLeft);
    EXPECT_EQ(Clusters(word), (std::vector<uint32_t>{3, 2, 1, 0}));
    for (const auto& g : word.glyphs) EXPECT_NE(g.glyph, 0u);
    EXPECT_FALSE(Shape("Kart 5").rightToLeft);
}

TEST_F(TextShapingTest, ThaiMarksSitOnTheirLetter) {
    // "ที่": tho thahan with sara ii above and mai ek above that; the marks take no room of their own.
    const ShapedLine base = Shape("\u0E17");
    const ShapedLine syllable = Shape("\u0E17\u0E35\u0E48");
    ASSERT_EQ(syllable.glyphs.size(), 3u);
    EXPECT_NEAR(syllable.width, base.width, 1e-4f);
    EXPECT_NE(syllable.glyphs[1].glyph, syllable.glyphs[2].glyph);
    // The tone mark stands higher than the vowel, or is a glyph made to sit above it.
    EXPECT_TRUE(syllable.glyphs[2].y > syllable.glyphs[1].y || syllable.glyphs[2].glyph != Nominal(syllable.glyphs[2].face, U'\u0E48'));
}

TEST_F(TextShapingTest, HanTakesTheFaceOfItsLanguage) {
    // The same character: with kana it is Japanese, with hangul Korean, alone Chinese.
    const int japanese = Shape("\u76F4\u3059").glyphs[0].face;
    const int korean = Shape("\u76F4\uD55C").glyphs[0].face;
    const int chinese = Shape("\u76F4").glyphs[0].face;
    EXPECT_NE(japanese, chinese);
    EXPECT_NE(korean, chinese);
    EXPECT_NE(japanese, korean);
}

struct FitCase {
    const char* name;
    const char* text;
    engine::TextBox box;
    bool shrinks;   // smaller than asked
    bool wraps;     // more lines than paragraphs
};

TEST_F(TextShapingTest, LongTextsShrinkToTheFloorThenBreak) {
    const FitCase cases[] = {
        {"fits as asked", "GO", {400, 100, 60, false}, false, false},
        {"too wide, shrinks on one line", "GESAMTPUNKTZAHL", {400, 100, 60, false}, true, false},
        {"far too wide, breaks below the floor", "ÜBERSPRINGEN ÜBERSPRINGEN ÜBERSPRINGEN", {300, 200, 60, false}, true, true},
        {"wrapping text wraps first", "Take off and fly over the track for a while.", {500, 400, 50, true}, false, true},
        {"one word wider than a wrapping box", "Geschwindigkeitsschub", {300, 400, 60, true}, true, true},
        {"no spaces in Japanese", "ありがとう！改善できる点を教えてください。", {400, 300, 60, true}, false, true},
        {"auto size takes the largest that fits", "PLAY", {400, 100, 10, false, true, 10, 80}, false, false},
    };
    for (const FitCase& c : cases) {
        engine::LaidOutText laid;
        layout_->Lay(c.text, c.box, laid);
        EXPECT_LE(laid.Width(), c.box.width + 0.5f) << c.name;
        if (laid.lines.size() > 1) {
            EXPECT_LE(laid.Height(c.box.lineSpacing), c.box.height + 0.5f) << c.name;
        }
        const float asked = c.box.autoSize ? c.box.maxSize : c.box.size;
        EXPECT_EQ(laid.size < asked * 0.999f, c.shrinks) << c.name << " size " << laid.size;
        EXPECT_EQ(laid.lines.size() > 1, c.wraps) << c.name << " lines " << laid.lines.size();
        if (!c.box.autoSize && !(c.wraps && !c.box.wrap)) {
            EXPECT_GE(laid.size, asked * engine::TextLayout::kFloor - 0.01f) << c.name;
        }
    }
    // Lines break after spaces, never inside a word that fits.
    engine::LaidOutText laid;
    layout_->Lay("Take off and fly", {200, 400, 50, true}, laid);
    ASSERT_EQ(laid.lines.size(), 2u);
    EXPECT_NEAR(laid.lines[0].width, Shape("Take off").width, 1e-4f);
    EXPECT_NEAR(laid.lines[1].width, Shape("and fly").width, 1e-4f);
}

}  // namespace
