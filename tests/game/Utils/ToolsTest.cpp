/*
 * Checks two sets of plain functions that need no fixture: the one that prepares a material for a
 * blend mode, and the easing curves. The material tests put a known state in place first, so that
 * a value the function wrote can be told from one it left alone. The curve tests check the end
 * points that all the listed curves share, then single values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Material.h"
#include "game/Utils/Tools.h"
#include "game/Utils/UtilsEase.h"

namespace {

using engine::Material;

TEST(Tools, BlendModeSetsPropertiesKeywordsAndQueue) {
    struct Case {
        int mode, src, dst, zWrite;
        bool test, blend, premultiply;
        int queue;
    };
    const Case cases[] = {
        {1000, 1, 0, 1, true, false, false, 2450},
        {2000, 1, 0, 1, false, false, false, -1},
        {2450, 5, 10, 0, false, true, false, 3000},
        {3000, 1, 10, 0, false, false, true, 3000},
    };
    for (const Case& c : cases) {
        Material material;
        material.EnableKeyword("_ALPHATEST_ON");  // switched off where the row says so
        // A queue that no row expects: the -1 in the second row must then have been written by the
        // call and cannot be a leftover.
        material.SetRenderQueue(1234);
        Tools::SetupMaterialWithBlendMode(material, c.mode);
        // The fallback of -9 appears in no row, so a property that was never set fails the check
        // instead of passing by chance.
        EXPECT_EQ(material.GetInt("_SrcBlend", -9), c.src) << c.mode;
        EXPECT_EQ(material.GetInt("_DstBlend", -9), c.dst) << c.mode;
        EXPECT_EQ(material.GetInt("_ZWrite", -9), c.zWrite) << c.mode;
        EXPECT_EQ(material.IsKeywordEnabled("_ALPHATEST_ON"), c.test) << c.mode;
        EXPECT_EQ(material.IsKeywordEnabled("_ALPHABLEND_ON"), c.blend) << c.mode;
        EXPECT_EQ(material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), c.premultiply) << c.mode;
        EXPECT_EQ(material.rawRenderQueue(), c.queue) << c.mode;
    }
    // The transparent row draws blended and without depth writes.
    Material glass;
    Tools::SetupMaterialWithBlendMode(glass, 3000);
    EXPECT_TRUE(glass.IsTransparent());
    EXPECT_FALSE(glass.zWrite());
}

TEST(Tools, OtherBlendModesChangeNothing) {
    // 2500 lies between two handled modes, so it also shows that modes are matched exactly and not
    // by range.
    for (int mode : {2500, 4000, 0}) {
        Material material;
        material.EnableKeyword("_ALPHATEST_ON");
        material.SetInt("_SrcBlend", 7);
        Tools::SetupMaterialWithBlendMode(material, mode);
        EXPECT_TRUE(material.IsKeywordEnabled("_ALPHATEST_ON"));
        EXPECT_EQ(material.GetInt("_SrcBlend"), 7);
        EXPECT_FALSE(material.HasProperty("_DstBlend"));
        // -1 is what a material reads when no queue was set on it, so the call left the queue
        // alone.
        EXPECT_EQ(material.rawRenderQueue(), -1);
    }
}

TEST(UtilsEase, CurvesRunFromZeroToOneAndInOutFormsPassTheMiddle) {
    using Curve = float (*)(float);
    const Curve curves[] = {UtilsEase::InQuad,  UtilsEase::OutQuad,  UtilsEase::InOutQuad,  UtilsEase::InCubic,
                            UtilsEase::OutCubic, UtilsEase::InOutCubic, UtilsEase::InQuart, UtilsEase::OutQuart,
                            UtilsEase::InOutQuart, UtilsEase::InQuint, UtilsEase::OutQuint, UtilsEase::InOutQuint};
    for (Curve curve : curves) {
        EXPECT_NEAR(curve(0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(curve(1.0f), 1.0f, 1e-6f);
    }
    // The two halves of an in-out curve have to meet at 0.5, or the motion would jump in the
    // middle.
    for (Curve curve : {UtilsEase::InOutQuad, UtilsEase::InOutCubic, UtilsEase::InOutQuart, UtilsEase::InOutQuint})
        EXPECT_NEAR(curve(0.5f), 0.5f, 1e-6f);
    // By hand: 0.5 cubed is 0.125, and the out form below is 1 - 0.5^4 = 1 - 0.0625 = 0.9375.
    EXPECT_NEAR(UtilsEase::InCubic(0.5f), 0.125f, 1e-6f);
    EXPECT_NEAR(UtilsEase::OutQuart(0.5f), 0.9375f, 1e-6f);
    // The second half is 1 - 16 * (1 - t)^5: at 0.75 that is 1 - 16 / 1024 = 0.984375. The factor
    // 16 makes it 0.5 at the middle, where the first half ends.
    EXPECT_NEAR(UtilsEase::InOutQuint(0.75f), 1.0f - 16.0f * std::pow(0.25f, 5.0f), 1e-6f);
}

}  // namespace
