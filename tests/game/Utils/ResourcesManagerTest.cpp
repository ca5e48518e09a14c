/*
 * Checks the two ways to get an object template by name: GetKart, which finds a kart among the
 * resource files, and GetTemplate, which searches a table held by the component. SetUp writes
 * small template files for both, and the expected pointers come from loading the same paths
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetsFixture.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/Utils/ResourcesManager.h"

namespace {

class ResourcesManagerTest : public enginetest::AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        Write("Resources/Karts/Kart7.template.json", R"({"objects": [{"name": "Kart7"}]})");
        Write("Resources/Bots/A.template.json", R"({"objects": [{"name": "A"}]})");
        Write("Resources/Bots/B.template.json", R"({"objects": [{"name": "B"}]})");
        resources_ = &engine::GameObject::Create("ResourcesManager").AddComponent<ResourcesManager>();
    }
    ResourcesManager* resources_ = nullptr;
};

TEST_F(ResourcesManagerTest, KartTemplateIsFoundByTheNameVerbatim) {
    const engine::ObjectTemplate* kart = resources_->GetKart("Kart7");
    ASSERT_NE(kart, nullptr);
    // Comparing pointers shows that GetKart hands out the same loaded asset as a direct load, not
    // a copy of it.
    EXPECT_EQ(kart, engine::Resources::Load<engine::ObjectTemplate>("Karts/Kart7"));
    EXPECT_EQ(resources_->GetKart("kart7"), nullptr);
    EXPECT_EQ(resources_->GetKart("Kart7 "), nullptr);
    EXPECT_EQ(resources_->GetKart("Kart8"), nullptr);
}

TEST_F(ResourcesManagerTest, TemplateTableGivesTheFirstEntryOfANameAndNamesAMissingOne) {
    const auto* a = engine::Resources::Load<engine::ObjectTemplate>("Bots/A");
    const auto* b = engine::Resources::Load<engine::ObjectTemplate>("Bots/B");
    // EnemyKart1 is listed twice, with a and then b, so the lookup has to stop at the first match.
    resources_->templates = {{"EnemyKart1", a}, {"EnemyKart2", b}, {"EnemyKart1", b}};
    EXPECT_EQ(resources_->GetTemplate("EnemyKart1"), a);
    EXPECT_EQ(resources_->GetTemplate("EnemyKart2"), b);
    EXPECT_EQ(resources_->GetTemplate("EnemyKart9"), nullptr);
    EXPECT_EQ(log.Count("EnemyKart9", engine::LogLevel::Error), 1);
}

}  // namespace
