/*
 * Checks the rules by which a material decides how it is drawn. Colour alpha, render queue,
 * keywords and integer properties together settle whether it blends, with which factors, and
 * whether it writes depth.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"

namespace engine {
namespace {

TEST(Material, CloneIsIndependentOfTheShared) {
    const auto shared = Material::Create(glm::vec4(1, 0, 0, 1), "Kart");
    const auto own = shared->Clone();
    own->SetColor(glm::vec4(1, 0, 0, 0.25f));
    own->SetInt("_ZWrite", 0);
    EXPECT_EQ(shared->color().w, 1.0f);
    // The copy's property must not show up on the original at all, not even with a default value.
    EXPECT_FALSE(shared->HasProperty("_ZWrite"));
    EXPECT_EQ(own->name(), "Kart");
}

TEST(Material, BlendSetUpFollowsQueueKeywordsPropertiesAndAlpha) {
    struct Case {
        const char* what;
        float alpha;
        int queue;
        const char* keyword;
        bool transparent;
        int src, dst;
        bool zWrite;
    };
    // Low alpha alone makes a material blend with the standard factors and ignores the blend
    // properties; a transparent queue or the keyword makes those properties count. Blending turns
    // depth writes off without any _ZWrite.
    const Case cases[] = {
        {"plain opaque", 1.0f, -1, nullptr, false, Material::SrcAlpha, Material::OneMinusSrcAlpha, true},
        {"faded opaque", 0.25f, -1, nullptr, true, Material::SrcAlpha, Material::OneMinusSrcAlpha, false},
        {"transparent queue", 1.0f, 3000, nullptr, true, Material::One, Material::Zero, false},
        {"alpha blend keyword", 1.0f, -1, "_ALPHABLEND_ON", true, Material::One, Material::Zero, false},
        {"alpha test queue", 1.0f, 2450, nullptr, false, Material::SrcAlpha, Material::OneMinusSrcAlpha, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Material m(glm::vec4(1, 1, 1, c.alpha));
        m.SetRenderQueue(c.queue);
        if (c.keyword) m.EnableKeyword(c.keyword);
        // Blend properties as an additive set-up would write them; they count only on a blending set-up.
        m.SetInt("_SrcBlend", Material::One);
        m.SetInt("_DstBlend", Material::Zero);
        // An opaque material can still give up depth writes, but only through the property.
        if (c.queue == 2450) m.SetInt("_ZWrite", 0);
        EXPECT_EQ(m.IsTransparent(), c.transparent);
        if (c.transparent) {
            EXPECT_EQ(m.srcBlend(), c.src);
            EXPECT_EQ(m.dstBlend(), c.dst);
        }
        EXPECT_EQ(m.zWrite(), c.zWrite);
    }
}

TEST(Material, DefaultQueueIsTheShadersOwn) {
    Material m;
    // -1 means no queue was set, so renderQueue() falls back to the default.
    EXPECT_EQ(m.rawRenderQueue(), -1);
    EXPECT_EQ(m.renderQueue(), Material::kGeometryQueue);
}

}  // namespace
}  // namespace engine
